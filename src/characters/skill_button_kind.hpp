#pragma once
// What a tap on a skill button asks for: the pair action (or split) it
// starts. `Other` is a button of no kind the characters controller knows;
// its tap goes on as if no button had been hit.

enum class SkillButtonKind { Group, Swallow, Kick, Ungroup, Spit, GimmeAHand, Other };
