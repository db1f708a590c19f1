// The hidden, disabled main window that the programming dialog runs beside.
#pragma once

#include "platform/win32_api.h"

constexpr char MAIN_WINDOW_CLASS[] = "TolvexWndClass";
constexpr char MAIN_WINDOW_TITLE[] = "TolvexApp";

LRESULT CALLBACK mainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void registerMainWindowClass();

// Never shown: no WS_VISIBLE, and nothing calls ShowWindow.
void createMainWindow();
