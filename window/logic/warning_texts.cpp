/*
 * Looks up a level's name by its number in a fixed table of ten.
 */
#include "window/logic/warning_texts.h"

#include <array>

namespace velmora::window {

std::string_view LevelName(int level) {
  // The table has static storage, so the views it returns stay valid after the call.
  static constexpr std::array<std::string_view, 10> kNames = {
      "\xD2\xBB\xBC\xB6\xC6\xAB\xD2\xC6",  // 一级偏移
      "\xB6\xFE\xBC\xB6\xC6\xAB\xD2\xC6",  // 二级偏移
      "\xC8\xFD\xBC\xB6\xC6\xAB\xD2\xC6",  // 三级偏移
      "\xCB\xC4\xBC\xB6\xC6\xAB\xD2\xC6",  // 四级偏移
      "\xCE\xE5\xBC\xB6\xC6\xAB\xD2\xC6",  // 五级偏移
      "\xC1\xF9\xBC\xB6\xC6\xAB\xD2\xC6",  // 六级偏移
      "\xC6\xDF\xBC\xB6\xC6\xAB\xD2\xC6",  // 七级偏移
      "\xB0\xCB\xBC\xB6\xC6\xAB\xD2\xC6",  // 八级偏移
      "\xBE\xC5\xBC\xB6\xC6\xAB\xD2\xC6",  // 九级偏移
      "\xCA\xAE\xBC\xB6\xC6\xAB\xD2\xC6",  // 十级偏移
  };
  // Levels outside 1 to 10 return an empty view before any indexing, so a bad level never reads
  // past the table.
  if (level < 1 || level > 10) return {};
  return kNames[static_cast<std::size_t>(level - 1)];
}

}  // namespace velmora::window
