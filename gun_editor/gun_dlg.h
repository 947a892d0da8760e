// The gun edit dialog, "Edit Gun Data": one gun record's values in three
// frames (gun data, firing effects, tracer), with the transfers between the
// dialog and the record.
#pragma once
#include <string>

#include "gun_editor/data/gun_data.h"
#include "platform/dialog/dialog.h"

class CGunDlg : public dlg::Dialog {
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

  // Most bytes each text field takes: what its record field holds less the
  // terminator, so every name the reader or Copy Gun can produce fits whole.
  static constexpr int kNameLimit = sizeof(GunData::TypeName) - 1;      // 63
  static constexpr int kFullNameLimit = sizeof(GunData::FullName) - 1;  // 127

  // One value per control. Texts are the record's bytes; numbers are shown
  // in the dialog's units (grams for the two weights).
  std::string m_typeName, m_fullName;
  float m_caliber = 0, m_rof = 0, m_muzzleVel = 0, m_ammoWtG = 0, m_warheadWtG = 0;
  float m_accuracy = 0, m_reliability = 0;
  std::string m_fireEffect, m_fireSound, m_effectClass;
  int m_addLight = 0;
  float m_fireColor[3] = {0, 0, 0};
  float m_maxLightRange = 0, m_effectTime = 0;
  std::string m_tracerTexture;
  float m_tracerSize = 0, m_tracerLength = 0, m_tracerDistFactor = 0;
  float m_maxVisibleDist = 0, m_maxStreakDist = 0;

  CGunDlg();
  static dlg::Template MakeTemplate();

  // Where the dialog last closed, for the whole run of the program: the first
  // opening is centred, later ones open where the previous one closed.
  static inline dlg::PlacementMemory s_placement;

 protected:
  bool OnInitDialog() override;
  // OK (and Enter) needs a name in "Type Name" ("Enter a name." otherwise).
  void OnOK() override;
  void DoDataExchange(dlg::DataExchange& dx) override;
  void OnDestroy() override;
};

// Record -> dialog: every value, the two weights in grams.
void GunRecordToDialog(CGunDlg& dialog, const GunData& record);
// Dialog -> record: every value (texts cut to their fields without splitting
// a character, the weights back to kilograms), then the derived fields and
// reserved words. A weight field the user did not change keeps the record's
// value, so an untouched edit of a record read from a file gives back the
// very same record.
void GunDialogToRecord(GunData& record, const CGunDlg& dialog);
