#pragma once
// What the menus need of the selector scene's world selection (the world
// buttons and their grids of level cards, on the object "SeletorMundos"):
// redraw the locks and cards from the save document, put the selected
// world away, and tell which locked world was clicked last. The world
// selection behaviour implements it; the menu camera and the settings
// panel find it on that object.

class IWorldSelection {
 public:
  static constexpr const char* kObjectName = "SeletorMundos";

  virtual ~IWorldSelection() = default;
  // Rebuilds the world locks and sets up every grid of cards.
  virtual void Setup() = 0;
  // Fades the background out and puts the selected world's cards away.
  virtual void Clear() = 0;
  // The number of the locked world clicked last (1 to 3; 0: none).
  virtual int GetWorldToUnlock() const = 0;
};
