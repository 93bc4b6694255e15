/*
 * Holds the one shared set of hooks, each null until assigned.
 */
#include "foundation/hooks.h"

FoundationHooks foundation_hooks;
