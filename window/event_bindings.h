#pragma once

// Binding one event of one control to its handler: each binder below is one kind of event, and
// BindEvents holds the window's table of bindings, one line a row. An event without a row does
// nothing.

#include <string_view>

namespace velmora::window {

class MainWindow;

using Handler = void (*)(MainWindow&);
using ItemHandler = void (*)(MainWindow&, int item);
using CellHandler = void (*)(MainWindow&, int row, int column);
// Returns 1 to accept the typed character, 0 to drop it.
using CharHandler = int (*)(MainWindow&, int code);

// A button, check box or radio button was clicked (its state has already changed).
void BindClick(MainWindow& window, std::string_view control, Handler handler);
// An item of a combo box's open list was clicked; it is already current.
void BindComboItemClicked(MainWindow& window, std::string_view control, Handler handler);
// The mouse moved onto an item of a combo box's open list; the item is numbered from 1.
void BindComboHotItem(MainWindow& window, std::string_view control, ItemHandler handler);
// The left mouse button was released on the control.
void BindLeftButtonUp(MainWindow& window, std::string_view control, Handler handler);
// A frame's frame message arrived.
void BindFrameMessage(MainWindow& window, std::string_view control, Handler handler);
// The left button went down on a title-bar button of a frame (1: close).
void BindFrameButton(MainWindow& window, std::string_view control, ItemHandler handler);
// A character was typed into an edit box: its code (8 for backspace, the GBK code otherwise).
// Editing keys and shortcuts type no character and act as in any edit box; text pasted or dropped
// into the box keeps the characters the handler would take (see char_filter.h).
void BindCharTyped(MainWindow& window, std::string_view control, CharHandler handler);
// A result list's cell was double-clicked with the left button, clicked with the right one, or
// double-clicked with the right one; rows and columns numbered from 1.
void BindCellDoubleClick(MainWindow& window, std::string_view control, CellHandler handler);
void BindCellRightClick(MainWindow& window, std::string_view control, CellHandler handler);
void BindCellRightDoubleClick(MainWindow& window, std::string_view control, CellHandler handler);
// The mouse entered the control.
void BindMouseEnter(MainWindow& window, std::string_view control, Handler handler);
// A timer expired.
void BindTimerTick(MainWindow& window, std::string_view control, Handler handler);

// The window's event table.
void BindEvents(MainWindow& window);

}  // namespace velmora::window
