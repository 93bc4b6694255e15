// The one-off corrections to old data, each of which is recorded by a fix bit.
#pragma once

// This one comes before every other step of an upgrade, because the loaders depend on it.
void settle_element_count();

// The records must have their current sizes. Some corrections wait for the "full-upgrade" option, because
// the loaders can do without them.
void apply_pending_corrections();
