// The question whether to pay for a night at an inn.
#pragma once

// Draws over a copy of `background_page`, and counts fade_in_pending down as the main loop does. True when
// the party has paid; the healing and the fade are left to the caller.
bool run_inn(int price, int background_page);

// Fades out to dark blue, and has the next page that is shown fade in.
void spend_the_night();
