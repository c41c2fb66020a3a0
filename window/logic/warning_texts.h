#pragma once

// The texts of the window's warnings, as GBK bytes (the code page of every text in the core).

#include <string>
#include <string_view>

namespace velmora::window {

// The title of every warning box: "警告:".
inline constexpr std::string_view kWarningTitle = "\xBE\xAF\xB8\xE6:";
// The one button of the traversal's warnings: "确认".
inline constexpr std::string_view kConfirmCaption = "\xC8\xB7\xC8\xCF";

// "基址为空"
inline constexpr std::string_view kBaseEmptyText = "\xBB\xF9\xD6\xB7\xCE\xAA\xBF\xD5";
// "为空", after a level name
inline constexpr std::string_view kIsEmptySuffix = "\xCE\xAA\xBF\xD5";
// "当前遍历不得小于或等于上一级遍历"
inline constexpr std::string_view kLevel2NotDeeperText =
    "\xB5\xB1\xC7\xB0\xB1\xE9\xC0\xFA\xB2\xBB\xB5\xC3\xD0\xA1\xD3\xDA\xBB\xF2\xB5\xC8\xD3\xDA"
    "\xC9\xCF\xD2\xBB\xBC\xB6\xB1\xE9\xC0\xFA";
// "遍历次数过大"
inline constexpr std::string_view kTooManyRowsText =
    "\xB1\xE9\xC0\xFA\xB4\xCE\xCA\xFD\xB9\xFD\xB4\xF3";
// "搜索内容不能为空"
inline constexpr std::string_view kSearchTextEmptyText =
    "\xCB\xD1\xCB\xF7\xC4\xDA\xC8\xDD\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5";
// "最小值内容不能为空"
inline constexpr std::string_view kMinimumEmptyText =
    "\xD7\xEE\xD0\xA1\xD6\xB5\xC4\xDA\xC8\xDD\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5";
// "最大值内容不能为空"
inline constexpr std::string_view kMaximumEmptyText =
    "\xD7\xEE\xB4\xF3\xD6\xB5\xC4\xDA\xC8\xDD\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5";

// "目标进程已结束": the target ended while a traversal read it.
inline constexpr std::string_view kTargetEndedText =
    "\xC4\xBF\xB1\xEA\xBD\xF8\xB3\xCC\xD2\xD1\xBD\xE1\xCA\xF8";
// "无法打开进程: 进程已结束"
inline constexpr std::string_view kCannotOpenEndedText =
    "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xBD\xF8\xB3\xCC: "
    "\xBD\xF8\xB3\xCC\xD2\xD1\xBD\xE1\xCA\xF8";
// "无法打开进程: 权限不足"
inline constexpr std::string_view kCannotOpenNoPermissionText =
    "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xBD\xF8\xB3\xCC: \xC8\xA8\xCF\xDE\xB2\xBB\xD7\xE3";
// "内存不足": a run ended because an allocation was refused.
inline constexpr std::string_view kOutOfMemoryText = "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3";
// "未知错误": a run ended by a failure that gives no text of its own.
inline constexpr std::string_view kUnknownFailureText = "\xCE\xB4\xD6\xAA\xB4\xED\xCE\xF3";
// "无法读取此地址": the tip of a value that could not be read.
inline constexpr std::string_view kUnreadableTip =
    "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB4\xCB\xB5\xD8\xD6\xB7";

// "源列表已重新遍历": a search result's source list has been replaced by a new traversal.
inline constexpr std::string_view kSourceListGoneText =
    "\xD4\xB4\xC1\xD0\xB1\xED\xD2\xD1\xD6\xD8\xD0\xC2\xB1\xE9\xC0\xFA";

// The name of a level, "一级偏移" to "十级偏移", as the two level combo boxes list them; "" for a
// number outside 1 to 10.
std::string_view LevelName(int level);

}  // namespace velmora::window
