// A virtual X display with a real window manager for end-to-end tests: Xvfb
// on a display number it finds free itself, and openbox managing it. Both are
// stopped when the object goes. The programs then run with QT_QPA_PLATFORM=xcb
// and DISPLAY=Name(), as on a desktop.
#pragma once
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace e2e {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() {
    Stop(wm_);
    Stop(server_);
  }

  // Starts both; `work` is a directory for the window manager's readiness
  // mark. False with the reason when either cannot run.
  bool Start(const std::filesystem::path& work, int width, int height, std::string* why) {
    int fds[2];
    if (pipe(fds) != 0) return Fail(why, "no pipe");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = fork();
    if (server_ == 0) {
      close(fds[0]);
      // Xvfb chooses a free display and writes its number to the pipe.
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (number.empty() || number.back() != '\n') {
      pollfd p{fds[0], POLLIN, 0};
      if (std::chrono::steady_clock::now() > deadline || poll(&p, 1, 100) < 0) break;
      char c;
      if (p.revents != 0) {
        if (read(fds[0], &c, 1) != 1) break;
        number += c;
      }
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n')
      return Fail(why, "Xvfb did not start (scripts/setup.sh installs xvfb and openbox)");
    name_ = ":" + number.substr(0, number.size() - 1);

    const std::filesystem::path ready = work / "window-manager-ready";
    wm_ = fork();
    if (wm_ == 0) {
      setenv("DISPLAY", name_.c_str(), 1);
      const std::string mark = "touch " + ready.string();
      execlp("openbox", "openbox", "--sm-disable", "--startup", mark.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto wmDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!std::filesystem::exists(ready)) {
      int status;
      if (waitpid(wm_, &status, WNOHANG) == wm_) {
        wm_ = -1;
        return Fail(why, "openbox did not start (scripts/setup.sh installs xvfb and openbox)");
      }
      if (std::chrono::steady_clock::now() > wmDeadline) return Fail(why, "openbox did not become ready");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  const std::string& Name() const { return name_; }

 private:
  static bool Fail(std::string* why, const char* what) {
    *why = what;
    return false;
  }
  static void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status;
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    pid = -1;
  }

  pid_t server_ = -1, wm_ = -1;
  std::string name_;
};

}  // namespace e2e
