#pragma once
// The scroll of a conveyor's track drawn as a tiled sprite: the offset runs
// on by the speed and wraps at the tile width, and the tiled sprite is made
// `offset - tileWidth` longer than its base so that its tiles seem to slide.

namespace scenery {

// `offset` brought into [0, tileWidth) for any sign of offset (a track that
// runs backwards wraps the same way). A tile width of 0 or below gives 0.
float WrapTrackOffset(float offset, float tileWidth);

}  // namespace scenery
