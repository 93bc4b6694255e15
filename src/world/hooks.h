// Connects the lower layers to the few things that they need from above.
#pragma once

void install_hooks();
