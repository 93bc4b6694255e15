#include "support/scratch.h"
