// The gun edit dialog, "Edit Gun Data": one gun record's values in three
// frames (gun data, firing effects, tracer), each control bound to its gun
// field (field_dialog.h), with the transfers between the dialog and the
// record.
#pragma once
#include "editor_shell/field_dialog.h"
#include "gun_editor/data/gun_data.h"

class CGunDlg : public FieldDialog {
 public:
  enum {
    IDD = 129,
    // Frames (no captions).
    IDC_GUN_FRAME = 900, IDC_EFFECT_FRAME = 901, IDC_TRACER_FRAME = 902,
    // Gun data.
    IDC_TYPENAME = 1011, IDC_FULLNAME = 1012, IDC_CALIBER = 1013, IDC_ROF = 1014,
    IDC_MUZZLEVEL = 1015, IDC_AMMOWT = 1016, IDC_WARHEADWT = 1017, IDC_ACCURACY = 1018,
    IDC_RELIABILITY = 1041,
    // Firing effects.
    IDC_FIREEFFECT = 1026, IDC_FIRESOUND = 1024, IDC_EFFECTCLASS = 1028, IDC_ADDLIGHT = 1025,
    IDC_COLOR_R = 1038, IDC_COLOR_G = 1039, IDC_COLOR_B = 1040, IDC_LIGHTRANGE = 1042,
    IDC_EFFECTTIME = 1043,
    // Tracer.
    IDC_TRACERTEXTURE = 1023, IDC_TRACERSIZE = 1021, IDC_TRACERLENGTH = 1020,
    IDC_TRACERDISTFACTOR = 1033, IDC_MAXVISIBLEDIST = 1022, IDC_MAXSTREAKDIST = 1034,
    // Buttons.
    IDC_OKBTN = 1010,
  };

  // A new dialog shows an empty record: empty texts, zeros, the box clear.
  CGunDlg();
  static FieldTemplate MakeTemplate();

  // The record as the last run confirmed it (or as loaded).
  const GunData& Record() const { return *static_cast<const GunData*>(RecordBytes()); }

  // Where the dialog last closed, for the whole run of the program: the first
  // opening is centred, later ones open where the previous one closed.
  static inline dlg::PlacementMemory s_placement;

 protected:
  // The derived fields and reserved words (FinishGunData), and the reserved
  // word at offset 468 cleared.
  void Finish(void* record) const override;
};

// Record -> dialog: every value, the two weights in grams.
// What the dialog's finishing rule derives when it is confirmed (Finish).
void FinishGunDialog(GunData* record);

void GunRecordToDialog(CGunDlg& dialog, const GunData& record);
// Dialog -> record: every value (texts cut to their fields without splitting
// a character, the weights back to kilograms), then the derived fields and
// reserved words. A weight field the user did not change keeps the record's
// value, so an untouched edit of a record read from a file gives back the
// very same record.
void GunDialogToRecord(GunData& record, const CGunDlg& dialog);
