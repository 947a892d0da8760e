// The frame every weapon edit dialog shares: the identity-and-dimensions
// block ("Type", "Full Name", "3D Model Name", "Mass (kg)", "Diameter (m)",
// "Length (m)"), the "Attachment Type" and "Mission Data" blocks (all dialogs
// but the fuel tank's), the OK and Cancel buttons, focus on "Type" at
// opening, Enter ignored unless "OK" is the default button, the placement
// memory of each dialog kind, and what every confirmed weapon dialog stores:
// WeaponFlags rebuilt from the boxes (with the bits the type keeps), the
// type's finishing rule, and a record that then names no attachment group
// made fit for every group. The controls are bound to the weapon fields
// (field_dialog.h); a type dialog adds its own blocks, one layout line a
// field:
//
//   class CFooDlg : public CWeaponEditDlg {
//    public:
//     enum : int { IDD = 140, IDC_FOO_GROUP = kFirstTypeId, IDC_ROCKET_NAME, IDC_NUM_ROCKETS, IDC_SHOW_ROCKETS };
//     CFooDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishRocketPodData) {}
//     static FieldTemplate MakeTemplate() {
//       FieldTemplate t = WeaponTemplate("Edit Foo Data", 400, 200, WDT_ROCKET_POD);
//       AddIdentityBlock(t, "Weapon Data", 0, 0);         // rows 0-5 of its grid are taken
//       t.Add(dlg::GroupBox(IDC_FOO_GROUP, "Foo Data").At(0, 1));
//       TextField(t, IDC_ROCKET_NAME, "RocketTypeName").In(IDC_FOO_GROUP).At(0, 0);  // "Rocket Name"
//       t.Field(IDC_NUM_ROCKETS, "NumRockets").In(IDC_FOO_GROUP).At(1, 0);
//       t.Field(IDC_SHOW_ROCKETS, "ShowRockets").In(IDC_FOO_GROUP).At(2, 1);
//       AddAttachmentBlock(t, 1, 0);
//       AddMissionBlock(t, 1, 1);
//       AddButtons(t, /*okDefault=*/true);
//       return t;
//     }
//     static dlg::PlacementMemory& Placement() { return KindPlacement<CFooDlg>(); }
//   };
//   void FooToDialog(CFooDlg& d, const WeaponData* r) { d.Load(r); }
//   void DialogToFoo(WeaponData* r, const CFooDlg& d) { d.Store(r); }
//   // weapon_commands.cpp: its New and Edit operations run it through the
//   // generic record commands (NewWith<CFooDlg>, EditWith<CFooDlg>).
#pragma once
#include <cstdint>
#include <string>

#include "editor_shell/field_dialog.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"

class CWeaponEditDlg : public FieldDialog {
 public:
  // Control ids of the frame. Type dialogs number their own from kFirstTypeId.
  enum : int {
    IDC_WEAPON_GROUP = 1000,
    IDC_TYPE_NAME = 1001,
    IDC_FULL_NAME = 1002,
    IDC_MODEL_NAME = 1003,
    IDC_MASS = 1004,
    IDC_DIAMETER = 1005,
    IDC_LENGTH = 1006,
    IDC_ATTACH_GROUP = 1010,
    IDC_NATO = 1011,
    IDC_WARSAW_PACT = 1012,
    IDC_USAF = 1013,
    IDC_USN = 1014,
    IDC_MISSION_GROUP = 1020,
    IDC_NATION_NAME = 1021,
    IDC_START_YEAR = 1022,
    IDC_END_YEAR = 1023,
    IDC_AVAILABILITY = 1024,
    IDC_BASE_QUANTITY = 1025,
    IDC_EXPORTED = 1026,
    IDC_EXPORT_START_YEAR = 1027,
    IDC_EXPORT_AVAILABILITY = 1028,
    IDC_OK_BUTTON = 1090,  // "OK" has an id of its own; IDOK (Enter) is ignored
    kFirstTypeId = 1100,
  };

  // The record the dialog shows next (its type's bytes), and what it stores
  // into a record: the type's transfers.
  void Load(const WeaponData* record);
  void Store(WeaponData* record) const { StoreRecord(record); }

 protected:
  // `finish`: the type's finishing rule; `keptFlags`: the WeaponFlags bits
  // the dialog has no box for and keeps (every other bit is rebuilt from the
  // boxes).
  CWeaponEditDlg(const FieldTemplate& tpl, dlg::PlacementMemory& placement, void (*finish)(WeaponData*),
                 uint32_t keptFlags = 0);

  // ---- Template pieces (each group box goes into the dialog's own grid). ----
  // A template of the weapon fields of records of `type`.
  static FieldTemplate WeaponTemplate(std::string caption, int widthDu, int heightDu, int32_t type);
  // A text field of the key, as wide as a name needs.
  static dlg::ControlTemplate& TextField(FieldTemplate& t, int id, const char* key);
  // The identity block in a group box with that caption ("" for an untitled
  // box); it takes rows 0-5 (label column 0, field column 1) of its grid.
  static void AddIdentityBlock(FieldTemplate& t, std::string caption, int row, int col, int rowSpan = 1,
                               int colSpan = 1);
  // "Attachment Type": the four boxes, `perRow` to a row.
  static void AddAttachmentBlock(FieldTemplate& t, int row, int col, int rowSpan = 1, int colSpan = 1,
                                 int perRow = 4);
  // "Mission Data": wide lays the fields out in two label-field columns,
  // otherwise one field under the other.
  static void AddMissionBlock(FieldTemplate& t, int row, int col, int rowSpan = 1, int colSpan = 1,
                              bool wide = true);
  // "OK" (default or not) and "Cancel" in the bottom row.
  static void AddButtons(dlg::Template& t, bool okDefault);
  // The placement memory of one dialog kind, for the length of the run.
  template <class Dlg>
  static dlg::PlacementMemory& KindPlacement() {
    static dlg::PlacementMemory memory;
    return memory;
  }

  void Finish(void* record) const override { finish_(static_cast<WeaponData*>(record)); }
  // A record that names no attachment group is fit for every group.
  void FinishConfirmed(void* record) const override { FinishAttachmentGroups(static_cast<WeaponData*>(record)); }
  // Enter without a default button does not close the dialog.
  void OnCommand(int id) override;

 private:
  void (*finish_)(WeaponData*);
};
