// Game data names scripts by trigger numbers, which stay the same when the scripts are compiled anew.
#pragma once

// 0, after a report, for a trigger whose script has not been imported. One that the table lacks is returned
// as it is.
int script_id_from_trigger(int trigger, int table = 1);
