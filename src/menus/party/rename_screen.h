// Typing a hero's name.
#pragma once

enum class Renaming { required, cancellable };

void rename_hero_screen(int slot, Renaming renaming);
