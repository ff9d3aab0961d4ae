#include "core/ground_war.h"

void ResolveGroundWar() {}
