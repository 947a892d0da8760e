// The gun list commands that run the gun edit dialog: New Gun and Edit Gun.
// The list window hands itself over as the command host.
#pragma once
#include "editor_shell/record_commands.h"
#include "gun_editor/data/gun_kind.h"

using GunCommandHost = RecordCommandHost<GunKind>;

// New Gun: the gun dialog with empty fields; a name the document already has
// (case ignored) is refused with "Gun Type %s already exists!".
void NewGun(GunCommandHost& host);
// Edit Gun: the selected row's record in the gun dialog; OK stores it in
// place and refreshes the row. Nothing happens without a selection.
void EditGun(GunCommandHost& host);
