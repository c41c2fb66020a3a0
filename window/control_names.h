#pragma once

// The names of the main window's controls (their objectNames, UTF-8). The names are the form's
// own and stay as they are, since they are what a control is found by; code writes the English
// identifier beside each one, never the name itself.

#include <array>
#include <string_view>

namespace velmora::window {

// The window's title band, the process list and its refresh button.
inline constexpr std::string_view kTitleFrame = "窗口EX1";
inline constexpr std::string_view kRefreshProcessesButton = "按钮EX进程刷新";
inline constexpr std::string_view kProcessCombo = "组合框EX进程";

// The base address and the ten offsets, element k - 1 = level k.
inline constexpr std::string_view kChainGroup = "分组框EX2";
inline constexpr std::string_view kBaseLabel = "标签EX基址";
inline constexpr std::string_view kBaseBox = "编辑框EX基址";
inline constexpr std::array<std::string_view, 10> kOffsetLabels = {
    "标签EX一级偏移", "标签EX二级偏移", "标签EX三级偏移", "标签EX四级偏移", "标签EX五级偏移",
    "标签EX六级偏移", "标签EX七级偏移", "标签EX八级偏移", "标签EX九级偏移", "标签EX十级偏移"};
inline constexpr std::array<std::string_view, 10> kOffsetBoxes = {
    "编辑框EX一级偏移", "编辑框EX二级偏移", "编辑框EX三级偏移", "编辑框EX四级偏移",
    "编辑框EX五级偏移", "编辑框EX六级偏移", "编辑框EX七级偏移", "编辑框EX八级偏移",
    "编辑框EX九级偏移", "编辑框EX十级偏移"};

// The level-1 sweep.
inline constexpr std::string_view kSweep1Group = "分组框EX1";
inline constexpr std::string_view kSweep1Check = "选择框EX一级遍历";
inline constexpr std::string_view kLevel1Label = "标签EX一级遍历";
inline constexpr std::string_view kLevel1Combo = "组合框EX一级遍历";
inline constexpr std::string_view kCount1Label = "标签EX一级次数";
inline constexpr std::string_view kCount1Box = "编辑框EX一级次数";
inline constexpr std::string_view kStep1Label = "标签EX一级长度";
inline constexpr std::string_view kStep1Box = "编辑框EX一级长度";

// The level-2 sweep.
inline constexpr std::string_view kSweep2Group = "分组框EX3";
inline constexpr std::string_view kSweep2Check = "选择框EX二级遍历";
inline constexpr std::string_view kLevel2Label = "标签EX二级遍历";
inline constexpr std::string_view kLevel2Combo = "组合框EX二级遍历";
inline constexpr std::string_view kCount2Label = "标签EX二级次数";
inline constexpr std::string_view kCount2Box = "编辑框EX二级次数";
inline constexpr std::string_view kStep2Label = "标签EX二级长度";
inline constexpr std::string_view kStep2Box = "编辑框EX二级长度";

// The two result lists on the pages of the tab (page 1 and page 2), the traversal's buttons and
// the switch of the watch panel in the tab's header.
inline constexpr std::string_view kResultTabs = "选择夹EX1";
inline constexpr std::string_view kTraversalList = "超级列表框EX1";
inline constexpr std::string_view kSearchList = "超级列表框EX2";
inline constexpr std::string_view kStartTraversalButton = "按钮EX开始遍历";
inline constexpr std::string_view kStopTraversalButton = "按钮EX停止遍历";
inline constexpr std::string_view kShowWatchPanelCheck = "选择框EX显示监视";

// The progress display: the full ring behind, the progress ring over it, the percentage on top.
inline constexpr std::string_view kProgressBackRing = "进度条EX2";
inline constexpr std::string_view kProgressRing = "进度条EX1";
inline constexpr std::string_view kProgressLabel = "标签EX进度";

// The search panel: the nine view radio buttons in view order, the four mode radio buttons in
// mode order, the two boxes and the buttons.
inline constexpr std::string_view kSearchGroup = "分组框EX4";
inline constexpr std::array<std::string_view, 9> kViewRadios = {
    "单选框EX单字节",   "单选框EX双字节",   "单选框EX四字节", "单选框EX八字节", "单选框EX小数型",
    "单选框EX双精小数", "单选框EX字节数组", "单选框EXASCII",  "单选框EXUNICODE"};
inline constexpr std::string_view kModeGroup = "分组框EX5";
inline constexpr std::array<std::string_view, 4> kModeRadios = {"单选框EX相等", "单选框EX不等",
                                                                "单选框EX模糊", "单选框EX两者之间"};
inline constexpr std::string_view kSearchBox = "编辑框EX搜索1";
inline constexpr std::string_view kMaximumBox = "编辑框EX搜索2";
inline constexpr std::string_view kStartSearchButton = "按钮EX开始搜索";
inline constexpr std::string_view kStopSearchButton = "按钮EX停止搜索";
inline constexpr std::string_view kSearchNoteLabel = "标签EX1";

// The watch panel: the address, the nine value views in view order, the refresh period, and
// the timer that refreshes them.
inline constexpr std::string_view kWatchPanel = "窗口EX2";
inline constexpr std::string_view kWatchAddressLabel = "标签EX监视地址";
inline constexpr std::string_view kWatchAddressBox = "编辑框EX监视地址";
inline constexpr std::array<std::string_view, 9> kWatchValueLabels = {
    "标签EX监视单字节",   "标签EX监视双字节", "标签EX监视四字节",
    "标签EX监视八字节",   "标签EX监视小数型", "标签EX监视双精小数",
    "标签EX监视字节数组", "标签EX监视ASCII",  "标签EX监视UNICODE"};
inline constexpr std::array<std::string_view, 9> kWatchValueBoxes = {
    "编辑框EX监视单字节",   "编辑框EX监视双字节", "编辑框EX监视四字节",
    "编辑框EX监视八字节",   "编辑框EX监视小数型", "编辑框EX监视双精小数",
    "编辑框EX监视字节数组", "编辑框EX监视ASCII",  "编辑框EX监视UNICODE"};
inline constexpr std::string_view kWatchPeriodLabel = "标签EX监视刷新时间";
inline constexpr std::string_view kWatchPeriodBox = "编辑框EX监视刷新时间";
inline constexpr std::string_view kWatchPeriodUnitLabel = "标签EX监视刷新时间1";
inline constexpr std::string_view kWatchCheck = "选择框EX开始监视";
inline constexpr std::string_view kLocateWatchedRowButton = "按钮EX监视返回";
inline constexpr std::string_view kWatchTimer = "时钟1";

}  // namespace velmora::window
