// Helpers of the gun dialog stories: a small gun list window that offers
// New Gun (1001), Edit Gun (1002 and a row double-click) over a real GunList
// and a headless list view, with the four columns of the real window.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gun_editor/data/gun_data.h"
#include "gun_editor/gun_commands.h"
#include "gun_editor/gun_dlg.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/test_host_gtest.h"

namespace guntest {

class GunWindow : public dlg::Dialog, public GunCommandHost {
 public:
  enum { IDC_LIST = 1000, IDC_NEWGUN = 1001, IDC_EDITGUN = 1002 };
  static constexpr const char* kCaption = "Guns";

  GunWindow() : dlg::Dialog(MakeTemplate()) {
    MapCommand(IDC_NEWGUN, [this] { NewGun(*this); });
    MapCommand(IDC_EDITGUN, [this] { EditGun(*this); });
    MapNotify(IDC_LIST, dlg::Notify::DoubleClick, [this] { EditGun(*this); });
  }
  static dlg::Template MakeTemplate() {
    using namespace dlg;
    Template t(kCaption, 300, 200);
    t.Add(ListView(IDC_LIST).At(0, 0).Span(1, 2));
    t.Add(Button(IDC_NEWGUN, "New Gun").At(1, 0));
    t.Add(Button(IDC_EDITGUN, "Edit Gun").At(1, 1));
    t.Add(Button(dlg::IDCANCEL, "Close").Footer());
    return t;
  }

  // Appends a copy of `record` to the document (shown once the window opens).
  GunData* Add(const GunData& record) {
    GunData* r = CreateGunData();
    std::memcpy(r, &record, sizeof record);
    list.Append(r);
    return r;
  }

  GunList list;
  int modified = 0;

  // GunCommandHost.
  dlg::Dialog* OwnerWindow() override { return this; }
  GunList& Guns() override { return list; }
  int RowCount() override { return Rows().GetItemCount(); }
  int SelectedRow() override { return Rows().GetSelected(); }
  int FindRow(const char* name) override { return Rows().FindItem(name); }
  void AddGunRow(int row, GunData* r) override {
    char text[64];
    int at = Rows().InsertItem(row, r->TypeName);
    std::snprintf(text, sizeof text, "%.1f", r->Caliber);
    Rows().SetItemText(at, 1, text);
    std::snprintf(text, sizeof text, "%.0f", r->ROF);
    Rows().SetItemText(at, 2, text);
    std::snprintf(text, sizeof text, "%.0f", r->MuzzleVel);
    Rows().SetItemText(at, 3, text);
  }
  void DeleteRow(int row) override { Rows().DeleteItem(row); }
  void SelectRow(int row) override { Rows().SelectRow(row); }
  void SetModified() override { modified = 1; }

  dlg::ListCtrl& Rows() { return List(IDC_LIST); }

 protected:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    Rows().InsertColumn(0, "Type", dlg::Align::Left, 125);
    Rows().InsertColumn(1, "size (mm)", dlg::Align::Center, 90);
    Rows().InsertColumn(2, "ROF (rpm)", dlg::Align::Center, 90);
    Rows().InsertColumn(3, "muzzle vel (m/s)", dlg::Align::Center, 90);
    Rows().SetWholeRowHits(true);
    for (int i = 0; i < list.Count(); ++i) AddGunRow(i, list.At(i));
    if (list.Count() > 0) SelectRow(0);
    return true;
  }
};

// A record as the reader leaves it: zero-filled, texts terminated, finished.
inline GunData MakeGun(const char* name, float caliber = 20, float rof = 600,
                       float muzzleVel = 1000) {
  GunData g;
  std::memset(&g, 0, sizeof g);
  std::snprintf(g.TypeName, sizeof g.TypeName, "%s", name);
  g.Caliber = caliber;
  g.ROF = rof;
  g.MuzzleVel = muzzleVel;
  FinishGunData(&g);
  return g;
}

inline std::string Bytes(const GunData& g) {
  return std::string(reinterpret_cast<const char*>(&g), sizeof g);
}

// Starts every test with the placement memory of a fresh program run.
class GunDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { CGunDlg::s_placement = dlg::PlacementMemory{}; }
  dlg::GTestHost host;
};

}  // namespace guntest
