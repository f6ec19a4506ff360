#pragma once

// The actions a monster's frames show, in the order of its frame list.
enum class MonsterAction { Run, Attack, Skill, Skill2, Death };
