#pragma once

// The process chooser and the window title: the combo box lists every process as name(id), in
// the order the system gives them; the title follows the item pointed at or clicked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_port.h"

namespace velmora::window {

class MainWindow;

inline constexpr std::string_view kProgramName = "Velmora";
// The program's name and three blanks, before an item's text in the title.
inline constexpr std::string_view TitlePrefix = "Velmora   ";

// Fills names and ids from the port and returns how many processes it found; when the list
// cannot be had it returns 0 and leaves both as they were.
int EnumerateProcesses(platform::ProcessPort& port, std::vector<std::string>& names,
                       std::vector<std::int32_t>& ids);
// The item text of a process: the name, "(", the id in decimal, ")", with no blank.
std::string ProcessItemText(std::string_view name, std::int32_t id);

void RefreshProcessList(MainWindow& window);
void OnRefreshProcessesClick(MainWindow& window);
// item: the item the mouse moved onto, or minus the one it left.
void OnProcessComboHotItemChanged(MainWindow& window, int item);
void OnProcessComboSelecting(MainWindow& window);

}  // namespace velmora::window
