// A small dialog written the way the editors' dialogs are, for the tests.
#pragma once

#include <string>

#include "platform/dialog/dialog.h"

// A data dialog whose fields are copied to and from the m_ members by DoDataExchange. The light
// and kind controls enable or disable other fields through ApplyRules. The kind choice and the
// window placement are kept from one opening to the next.
class CSampleDlg : public dlg::Dialog {
 public:
  enum {
    kDataGroup = 900, kFxGroup = 901,
    IDC_NAME = 1011, IDC_FULLNAME = 1012, IDC_MASS = 1013, IDC_AMMO = 1016, IDC_YEAR = 1020,
    IDC_LIGHT = 1025, IDC_RANGE = 1026, IDC_KIND = 1030, IDC_RADIO_A = 1040, IDC_RADIO_B = 1041,
    IDC_RADIO_C = 1042, IDC_OKBTN = 1010,
  };
  std::string m_name, m_fullName;
  float m_mass = 0, m_ammoG = 0, m_range = 0;
  int m_year = 0, m_light = 0, m_kind = -1, m_radio = 0;
  // Decides whether the OK button is the default button, and with it whether Enter does anything
  // at all.
  bool m_okIsDefault;
  int m_destroyed = 0;
  // Counts ApplyRules calls. The first call, made from OnInitDialog, is the one that skips reading
  // the fields.
  int m_rules = 0;

  explicit CSampleDlg(bool okIsDefault = true)
      : dlg::Dialog(MakeTemplate(okIsDefault)), m_okIsDefault(okIsDefault) {
    // OK uses its own id rather than IDOK, so a click runs OnOK while a bare IDOK from Enter is
    // dropped in OnCommand.
    MapCommand(IDC_OKBTN, [this] { OnOK(); });
    MapCommand(IDC_LIGHT, [this] { ApplyRules(); });
    MapNotify(IDC_KIND, dlg::Notify::SelChange, [this] { ApplyRules(); });
  }

  static dlg::Template MakeTemplate(bool okIsDefault) {
    using namespace dlg;
    Template t("Edit Sample Data", 240, 160);
    t.Add(GroupBox(kDataGroup, "Sample Data").At(0, 0));
    t.Add(Edit(IDC_NAME, "Type Name").In(kDataGroup).At(0, 0).Limit(8).Width(100));
    t.Add(Edit(IDC_FULLNAME, "Full Name").In(kDataGroup).At(1, 0).Width(140));
    t.Add(Edit(IDC_MASS, "Mass (kg)").In(kDataGroup).At(2, 0));
    t.Add(Edit(IDC_AMMO, "Ammo Wt (g)").In(kDataGroup).At(3, 0));
    t.Add(Edit(IDC_YEAR, "Start Year").In(kDataGroup).At(4, 0));
    t.Add(GroupBox(kFxGroup, "").At(1, 0));
    t.Add(CheckBox(IDC_LIGHT, "Add Light Source").In(kFxGroup).At(0, 1));
    t.Add(Edit(IDC_RANGE, "Max Light Range").In(kFxGroup).At(1, 0));
    t.Add(DropDown(IDC_KIND, "Kind").In(kFxGroup).At(2, 0));
    t.Add(RadioButton(IDC_RADIO_A, "Alpha").In(kFxGroup).At(3, 0).GroupStart());
    t.Add(RadioButton(IDC_RADIO_B, "Bravo").In(kFxGroup).At(3, 1));
    t.Add(RadioButton(IDC_RADIO_C, "Charlie").In(kFxGroup).At(3, 2));
    ControlTemplate ok = Button(IDC_OKBTN, "OK").Footer();
    if (okIsDefault) ok.Default();
    t.Add(ok);
    t.Add(Button(IDCANCEL, "Cancel").Footer());
    return t;
  }

 protected:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    AddEntry(IDC_KIND, "None");
    AddEntry(IDC_KIND, "Small");
    AddEntry(IDC_KIND, "Large");
    // m_kind starts at -1 and is overwritten in OnDestroy, so a later opening of the same object
    // shows the kind last chosen.
    SetSelection(IDC_KIND, m_kind);
    ApplyRules();
    SetFocusTo(IDC_NAME);
    s_place.Restore(*this);
    return false;
  }
  void DoDataExchange(dlg::DataExchange& dx) override {
    dx.Text(IDC_NAME, m_name);
    dx.Text(IDC_FULLNAME, m_fullName);
    dx.Real(IDC_MASS, m_mass);
    dx.Real(IDC_AMMO, m_ammoG);
    dx.Int(IDC_YEAR, m_year);
    // The year is exchanged twice: first as a whole number, then checked against the 16-bit range,
    // with the message given for values outside it.
    dx.IntRange(IDC_YEAR, m_year, -32768, 32767, "Enter a whole number from -32768 to 32767.");
    dx.Check(IDC_LIGHT, m_light);
    dx.Real(IDC_RANGE, m_range);
    dx.Radio(IDC_RADIO_A, m_radio);
  }
  void OnCommand(int id) override {
    if (id == dlg::IDOK) return;  // Enter without a default button does nothing
    Dialog::OnCommand(id);
  }
  void OnDestroy() override {
    // Read before the window goes away, so that OnInitDialog can restore it next time.
    m_kind = GetSelection(IDC_KIND);
    ++m_destroyed;
    s_place.Save(*this);
  }

 public:
  // Static, so a placement saved when one instance is destroyed is restored by whichever instance
  // opens next.
  static inline dlg::PlacementMemory s_place;

 private:
  void ApplyRules() {
    ++m_rules;
    // Later calls made while the dialog is open first read every field into the members. If
    // validation fails, for example on a year of 40000, the enable states stay as they were.
    if (IsOpen() && m_rules > 1 && !UpdateData(true)) return;
    EnableItem(IDC_RANGE, GetCheck(IDC_LIGHT) != 0);
    // Year is enabled only for "Small" (1) or "Large" (2). "None" (0) and no selection (-1)
    // disable it.
    EnableItem(IDC_YEAR, GetSelection(IDC_KIND) > 0);
  }
};
