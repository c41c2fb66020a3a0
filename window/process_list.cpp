/*
 * Fills the process combo from the port and keeps the title band in step with it.
 * RefreshProcessList lists the processes into the shared state::ProcessList, writes one name(id)
 * item per entry and resets the title to the program name. The combo handlers set the title to the
 * prefix plus the text of the item pointed at or chosen.
 */
#include "window/process_list.h"

#include <QComboBox>

#include "state/globals.h"
#include "text/to_text.h"
#include "window/combo_items.h"
#include "window/frame_control.h"
#include "window/main_window.h"

namespace velmora::window {
namespace {

QComboBox& ProcessCombo(MainWindow& window) {
  return *window.Find<QComboBox>(kProcessCombo);
}

void SetTitle(MainWindow& window, std::string title) {
  window.Find<FrameControl>(kTitleFrame)->SetCaption(std::move(title));
}

}  // namespace

int EnumerateProcesses(platform::ProcessPort& port, std::vector<std::string>& names,
                       std::vector<std::int32_t>& ids) {
  auto processes = port.ListProcesses();
  if (!processes) return 0;
  names.clear();
  ids.clear();
  // Names and ids are pushed in pairs, so index i of one belongs with index i of the other.
  for (const platform::ProcessEntry& process : *processes) {
    // A name ends at its first NUL, as the system's own record holds it.
    names.push_back(process.name.substr(0, process.name.find('\0')));
    ids.push_back(static_cast<std::int32_t>(process.pid));
  }
  return static_cast<int>(names.size());
}

std::string ProcessItemText(std::string_view name, std::int32_t id) {
  std::string text(name);
  text += '(';
  text += text::ToText(id);
  text += ')';
  return text;
}

void RefreshProcessList(MainWindow& window) {
  state::ProcessListRecord& list = state::ProcessList;
  // Both lists are emptied first, so a failed listing leaves them empty rather than stale, and the
  // combo is then cleared to no items.
  list.Names = {};
  list.Ids = {};
  EnumerateProcesses(window.Port(), list.Names, list.Ids);
  QComboBox& combo = ProcessCombo(window);
  // Filling a list of thousands in one go: the combo redraws once, at the end.
  combo.setUpdatesEnabled(false);
  ComboClear(combo);
  const std::size_t count = list.Names.size();
  for (std::size_t i = 0; i < count; ++i) {
    ComboAddItem(combo, ProcessItemText(list.Names[i], list.Ids[i]));
  }
  combo.setUpdatesEnabled(true);
  ComboSetCurrentItem(combo, 1);
  SetTitle(window, std::string(kProgramName));
}

void OnRefreshProcessesClick(MainWindow& window) {
  RefreshProcessList(window);
}

void OnProcessComboHotItemChanged(MainWindow& window, int item) {
  // When the pointer leaves an item the number is not positive, and the title keeps what it
  // showed.
  if (item <= 0) return;
  SetTitle(window, std::string(TitlePrefix) + ComboItemText(ProcessCombo(window), item));
}

void OnProcessComboSelecting(MainWindow& window) {
  QComboBox& combo = ProcessCombo(window);
  SetTitle(window, std::string(TitlePrefix) + ComboItemText(combo, ComboCurrentItem(combo)));
}

}  // namespace velmora::window
