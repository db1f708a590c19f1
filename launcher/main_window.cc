/*
 * Sets up the launcher's window in two steps, class and then window, and answers its messages. The
 * class must be registered first, because CreateWindowExA finds it by name.
 */
#include "launcher/main_window.h"

#include <cstdint>

LRESULT CALLBACK mainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    // Queues WM_QUIT for this thread, so that a message loop running on it ends once the window is
    // gone.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void registerMainWindowClass() {
  // A braced list is evaluated in order: module, icon, then cursor.
  WNDCLASSA windowClass = {
      CS_VREDRAW | CS_HREDRAW | CS_OWNDC,
      mainWndProc,
      0,
      0,
      GetModuleHandleA(nullptr),
      LoadIconA(nullptr, IDI_APPLICATION),
      LoadCursorA(nullptr, IDC_ARROW),
      reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)),
      nullptr,
      MAIN_WINDOW_CLASS,
  };
  RegisterClassA(&windowClass);
}

void createMainWindow() {
  CreateWindowExA(0, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE,
                  WS_OVERLAPPEDWINDOW | WS_DISABLED, 0, 0, CW_USEDEFAULT,
                  CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr),
                  nullptr);
}
