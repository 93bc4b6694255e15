// The "rtw" backend: a screen of fixed size, with input sampled by the polling thread.
#pragma once

bool gfx_rtw_setprocptrs();
