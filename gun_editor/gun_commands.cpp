// Placeholder until the gun edit dialog lands: New Gun and Edit Gun do nothing.
#include "gun_editor/gun_commands.h"

void NewGun(GunCommandHost&) {}
void EditGun(GunCommandHost&) {}
