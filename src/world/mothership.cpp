#include "world/mothership.h"

Mothership& GetMothership() {
  static Mothership mothership;
  return mothership;
}
