// "Quit Playing?", which is answered by walking the leader left or right.
#pragma once

// Sets quit_request.
void confirm_quit();
