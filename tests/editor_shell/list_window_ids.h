// The list window's controls, menu commands and status-bar fields by name,
// for the headless stories and the end-to-end scripts alike.
#pragma once
#include "editor_shell/list_window_dlg.h"

namespace shelltest {

// The list window's controls, menu commands and status-bar fields.
constexpr int kList = CListWindowDlg::IDC_LIST;
constexpr int kEdit = CListWindowDlg::IDC_EDIT_RECORD;
constexpr int kNewRecord = CListWindowDlg::IDC_NEW_RECORD;
constexpr int kCopy = CListWindowDlg::IDC_COPY_RECORD;
constexpr int kDelete = CListWindowDlg::IDC_DELETE_RECORD;
constexpr int kUp = CListWindowDlg::IDC_MOVE_UP;
constexpr int kDown = CListWindowDlg::IDC_MOVE_DOWN;
constexpr int kNew = CListWindowDlg::IDC_FILE_NEW;
constexpr int kOpen = CListWindowDlg::IDC_FILE_OPEN;
constexpr int kSave = CListWindowDlg::IDC_FILE_SAVE;
constexpr int kSaveAs = CListWindowDlg::IDC_FILE_SAVE_AS;
constexpr int kClose = CListWindowDlg::IDC_CLOSE;
constexpr int kFilter = CListWindowDlg::IDC_FILTER;
constexpr int kType = CListWindowDlg::IDC_TYPE_FILTER;
constexpr int kProblems = CListWindowDlg::IDC_PROBLEMS;
constexpr int kMenuEdit = CListWindowDlg::IDC_MENU_EDIT_RECORD;
constexpr int kMenuCopy = CListWindowDlg::IDC_MENU_COPY_RECORD;
constexpr int kMenuDelete = CListWindowDlg::IDC_MENU_DELETE_RECORD;
constexpr int kMenuUp = CListWindowDlg::IDC_MENU_MOVE_UP;
constexpr int kMenuDown = CListWindowDlg::IDC_MENU_MOVE_DOWN;
constexpr int kSetField = CListWindowDlg::IDC_SET_FIELD;
constexpr int kCopyRows = CListWindowDlg::IDC_COPY_ROWS;
constexpr int kPath = CListWindowDlg::kStatusPath;
constexpr int kCount = CListWindowDlg::kStatusCount;
constexpr int kRow = CListWindowDlg::kStatusRow;

}  // namespace shelltest
