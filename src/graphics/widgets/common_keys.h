// Key combinations that mean the same on every screen.
#pragma once

bool enter_or_space();
bool copy_keys_pressed();
bool paste_keys_pressed();
