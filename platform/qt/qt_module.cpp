// The entry points of the windows module (platform/window_backend.h): the
// programs load the Qt backend through these three functions only.
#include "platform/qt/qt_app.h"

extern "C" __attribute__((visibility("default"))) void* editorsWindowsStart(int* argc, char** argv) {
  return new dlg::qt::Application(*argc, argv);
}

extern "C" __attribute__((visibility("default"))) int editorsWindowsFinish(void* app, int code) {
  return static_cast<dlg::qt::Application*>(app)->Finish(code);
}

extern "C" __attribute__((visibility("default"))) void editorsWindowsEnd(void* app) {
  delete static_cast<dlg::qt::Application*>(app);
}
