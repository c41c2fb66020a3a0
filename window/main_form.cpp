/*
 * Holds the main window's whole layout as one constant table of stored controls, read through
 * MainForm. Each row gives a control's kind, its name, its parent's name (empty at the top level),
 * a tab page number, its place and size, its caption, its start flags and its anchor. A child's
 * place is taken within its parent: the base box at 62,3 lies inside the chain group at 2,57, and
 * two watch labels sit at x -3. The left column lines up with the right side: the level-1 sweep
 * group and the tab both end at y 443, and the level-2 sweep and search groups both end at 539.
 * The title band is 800 wide, and the watch panel's right edge is at 587 + 205 = 792.
 */
#include "window/main_form.h"

#include <array>

#include "window/control_names.h"

namespace velmora::window {
namespace {

using enum ControlKind;
using start::kChecked;
using start::kDisabled;
using start::kHidden;
using start::kTextCentre;
using start::kTextLeft;
// A short name for the anchor most rows take. Rows that grow, centre or follow an edge spell out
// their anchor instead.
constexpr Anchor kFixed = Anchor::kFixed;

// The caption of both sweep groups. Its blanks leave room in the group's top edge for the sweep
// check box, which has no parent. The box stands 71 wide at x 5, two pixels above its group's top
// (348 against 350, 444 against 446).
constexpr std::u16string_view kElevenBlanks = u"           ";

// Every parent's row comes before the rows of its children, including the mode group nested in the
// search group. The two lists take pages 1 and 2, which match the two "|"-separated titles in the
// tab's caption; every other row uses page 0. The percentage label is centred on the rings: 478 +
// 48/2 = 502 = 427 + 150/2, and 249 + 31/2 is about 265 = 190 + 75. The maximum box starts
// disabled while the first mode radio starts checked. The period box's "500" gives 500 through
// WatchPeriod. The last row is the timer, with no place and no size.
constexpr auto kForm = std::to_array<StoredControl>({
    // The window's title band; its caption is the window title, its picture the window icon.
    {kFrame, kTitleFrame, "", 0, 0, 0, 800, 30, u"Velmora", start::kWindowTitle,
     Anchor::kGrowWidth},
    {kButton, kRefreshProcessesButton, "", 0, 2, 32, 49, 24, u"刷新", 0, kFixed},
    {kCombo, kProcessCombo, "", 0, 52, 32, 155, 24, u"", 0, kFixed},

    // Base address and the ten offsets.
    {kGroup, kChainGroup, "", 0, 2, 57, 205, 290, u"", 0, kFixed},
    {kLabel, kBaseLabel, kChainGroup, 0, 3, 3, 60, 24, u"基址:", 0, kFixed},
    {kEdit, kBaseBox, kChainGroup, 0, 62, 3, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[0], kChainGroup, 0, 3, 29, 60, 24, u"一级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[0], kChainGroup, 0, 62, 29, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[1], kChainGroup, 0, 3, 55, 60, 24, u"二级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[1], kChainGroup, 0, 62, 55, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[2], kChainGroup, 0, 3, 81, 60, 24, u"三级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[2], kChainGroup, 0, 62, 81, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[3], kChainGroup, 0, 3, 107, 60, 24, u"四级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[3], kChainGroup, 0, 62, 107, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[4], kChainGroup, 0, 3, 133, 60, 24, u"五级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[4], kChainGroup, 0, 62, 133, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[5], kChainGroup, 0, 3, 159, 60, 24, u"六级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[5], kChainGroup, 0, 62, 159, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[6], kChainGroup, 0, 3, 185, 60, 24, u"七级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[6], kChainGroup, 0, 62, 185, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[7], kChainGroup, 0, 3, 211, 60, 24, u"八级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[7], kChainGroup, 0, 62, 211, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[8], kChainGroup, 0, 3, 237, 60, 24, u"九级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[8], kChainGroup, 0, 62, 237, 140, 24, u"", 0, kFixed},
    {kLabel, kOffsetLabels[9], kChainGroup, 0, 3, 263, 60, 24, u"十级偏移:", 0, kFixed},
    {kEdit, kOffsetBoxes[9], kChainGroup, 0, 62, 263, 140, 24, u"", 0, kFixed},

    // Level-1 sweep; its check box stands in the gap that the blank caption leaves.
    {kGroup, kSweep1Group, "", 0, 2, 350, 205, 93, kElevenBlanks, 0, kFixed},
    {kLabel, kLevel1Label, kSweep1Group, 0, 3, 14, 60, 24, u"一级遍历:", 0, kFixed},
    {kCombo, kLevel1Combo, kSweep1Group, 0, 62, 14, 140, 24, u"", 0, kFixed},
    {kLabel, kCount1Label, kSweep1Group, 0, 3, 40, 60, 24, u"遍历次数:", 0, kFixed},
    {kEdit, kCount1Box, kSweep1Group, 0, 62, 40, 140, 24, u"100", 0, kFixed},
    {kLabel, kStep1Label, kSweep1Group, 0, 3, 66, 60, 24, u"偏移长度:", 0, kFixed},
    {kEdit, kStep1Box, kSweep1Group, 0, 62, 66, 140, 24, u"4", 0, kFixed},
    {kCheckBox, kSweep1Check, "", 0, 5, 348, 71, 15, u"一级遍历", kChecked, kFixed},

    // Level-2 sweep.
    {kGroup, kSweep2Group, "", 0, 2, 446, 205, 93, kElevenBlanks, 0, kFixed},
    {kLabel, kLevel2Label, kSweep2Group, 0, 3, 14, 60, 24, u"二级遍历:", 0, kFixed},
    {kCombo, kLevel2Combo, kSweep2Group, 0, 62, 14, 140, 24, u"", 0, kFixed},
    {kLabel, kCount2Label, kSweep2Group, 0, 3, 40, 60, 24, u"遍历次数:", 0, kFixed},
    {kEdit, kCount2Box, kSweep2Group, 0, 62, 40, 140, 24, u"100", 0, kFixed},
    {kLabel, kStep2Label, kSweep2Group, 0, 3, 66, 60, 24, u"偏移长度:", 0, kFixed},
    {kEdit, kStep2Box, kSweep2Group, 0, 62, 66, 140, 24, u"4", 0, kFixed},
    {kCheckBox, kSweep2Check, "", 0, 5, 444, 71, 15, u"二级遍历", 0, kFixed},

    // The result lists on the two pages of the tab; the controls above the tab's top edge sit
    // in its header, left of the page titles.
    {kTab, kResultTabs, "", 0, 208, 32, 589, 411, u"遍历结果|搜索结果", 0, Anchor::kGrow},
    {kList, kTraversalList, kResultTabs, 1, 2, 33, 585, 376, u"", 0, Anchor::kGrow},
    {kList, kSearchList, kResultTabs, 2, 2, 33, 585, 376, u"", 0, Anchor::kGrow},
    {kButton, kStartTraversalButton, "", 0, 208, 32, 64, 31, u"开始遍历", 0, kFixed},
    {kButton, kStopTraversalButton, "", 0, 271, 32, 64, 31, u"停止遍历", kDisabled, kFixed},
    {kCheckBox, kShowWatchPanelCheck, "", 0, 472, 41, 96, 15, u"显示监视窗口", 0, kFixed},

    // The progress ring: the full ring behind, the filled one over it, the percentage on top.
    {kProgress, kProgressBackRing, "", 0, 427, 190, 150, 150, u"100", kHidden, Anchor::kCentre},
    {kProgress, kProgressRing, "", 0, 427, 190, 150, 150, u"0", kHidden, Anchor::kCentre},
    {kLabel, kProgressLabel, "", 0, 478, 249, 48, 31, u"0%", kHidden | kTextCentre,
     Anchor::kCentre},

    // The search panel.
    {kGroup, kSearchGroup, "", 0, 208, 446, 589, 93, u"搜索", 0, Anchor::kFollowBottom},
    {kRadio, kViewRadios[0], kSearchGroup, 0, 9, 19, 57, 15, u"单字节", kChecked, kFixed},
    {kRadio, kViewRadios[1], kSearchGroup, 0, 9, 46, 57, 15, u"双字节", 0, kFixed},
    {kRadio, kViewRadios[2], kSearchGroup, 0, 9, 73, 57, 15, u"四字节", 0, kFixed},
    {kRadio, kViewRadios[3], kSearchGroup, 0, 104, 19, 57, 15, u"八字节", 0, kFixed},
    {kRadio, kViewRadios[4], kSearchGroup, 0, 104, 46, 57, 15, u"小数型", 0, kFixed},
    {kRadio, kViewRadios[5], kSearchGroup, 0, 104, 73, 69, 15, u"双精小数", 0, kFixed},
    {kRadio, kViewRadios[6], kSearchGroup, 0, 200, 19, 69, 15, u"字节数组", 0, kFixed},
    {kRadio, kViewRadios[7], kSearchGroup, 0, 200, 46, 69, 15, u"ASCII", 0, kFixed},
    {kRadio, kViewRadios[8], kSearchGroup, 0, 200, 73, 69, 15, u"UNICODE", 0, kFixed},
    {kGroup, kModeGroup, kSearchGroup, 0, 288, 8, 299, 83, u"", 0, kFixed},
    {kRadio, kModeRadios[0], kModeGroup, 0, 5, 6, 69, 16, u"完全匹配", kChecked, kFixed},
    {kRadio, kModeRadios[1], kModeGroup, 0, 5, 26, 69, 15, u"排除匹配", 0, kFixed},
    {kRadio, kModeRadios[2], kModeGroup, 0, 5, 45, 69, 15, u"模糊匹配", 0, kFixed},
    {kRadio, kModeRadios[3], kModeGroup, 0, 5, 66, 69, 15, u"两者之间", 0, kFixed},
    {kEdit, kSearchBox, kModeGroup, 0, 88, 2, 208, 24, u"0", 0, kFixed},
    {kEdit, kMaximumBox, kModeGroup, 0, 88, 28, 208, 24, u"100", kDisabled, kFixed},
    {kButton, kStartSearchButton, kModeGroup, 0, 88, 53, 64, 28, u"开始搜索", 0, kFixed},
    {kButton, kStopSearchButton, kModeGroup, 0, 153, 53, 64, 28, u"停止搜索", kDisabled, kFixed},
    {kLabel, kSearchNoteLabel, kModeGroup, 0, 256, 61, 42, 26, u"", kTextLeft, kFixed},

    // The watch panel, an embedded window with its own title bar; hidden at start.
    {kFrame, kWatchPanel, "", 0, 587, 66, 205, 358, u"内存监视", kHidden, Anchor::kFollowRight},
    {kLabel, kWatchAddressLabel, kWatchPanel, 0, 8, 32, 60, 24, u"地址:", 0, kFixed},
    {kEdit, kWatchAddressBox, kWatchPanel, 0, 69, 32, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[0], kWatchPanel, 0, 8, 59, 60, 24, u"单字节:", 0, kFixed},
    {kEdit, kWatchValueBoxes[0], kWatchPanel, 0, 69, 59, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[1], kWatchPanel, 0, 8, 86, 60, 24, u"双字节:", 0, kFixed},
    {kEdit, kWatchValueBoxes[1], kWatchPanel, 0, 69, 86, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[2], kWatchPanel, 0, 8, 112, 60, 24, u"四字节:", 0, kFixed},
    {kEdit, kWatchValueBoxes[2], kWatchPanel, 0, 69, 112, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[3], kWatchPanel, 0, 8, 138, 60, 24, u"八字节:", 0, kFixed},
    {kEdit, kWatchValueBoxes[3], kWatchPanel, 0, 69, 138, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[4], kWatchPanel, 0, 8, 165, 60, 24, u"小数型:", 0, kFixed},
    {kEdit, kWatchValueBoxes[4], kWatchPanel, 0, 69, 165, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[5], kWatchPanel, 0, 8, 192, 60, 24, u"双精小数:", 0, kFixed},
    {kEdit, kWatchValueBoxes[5], kWatchPanel, 0, 69, 192, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[6], kWatchPanel, 0, 8, 219, 60, 24, u"字节数组:", 0, kFixed},
    {kEdit, kWatchValueBoxes[6], kWatchPanel, 0, 69, 219, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[7], kWatchPanel, 0, 8, 246, 60, 24, u"ASCII:", 0, kFixed},
    {kEdit, kWatchValueBoxes[7], kWatchPanel, 0, 69, 246, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchValueLabels[8], kWatchPanel, 0, -3, 273, 71, 24, u"UNICODE:", 0, kFixed},
    {kEdit, kWatchValueBoxes[8], kWatchPanel, 0, 69, 273, 133, 24, u"", 0, kFixed},
    {kLabel, kWatchPeriodLabel, kWatchPanel, 0, -3, 300, 71, 24, u"刷新时间:", 0, kFixed},
    {kEdit, kWatchPeriodBox, kWatchPanel, 0, 69, 300, 133, 24, u"500", 0, kFixed},
    {kLabel, kWatchPeriodUnitLabel, kWatchPanel, 0, 172, 300, 30, 24, u"毫秒", kTextLeft, kFixed},
    {kCheckBox, kWatchCheck, kWatchPanel, 0, 69, 330, 46, 24, u"监视", 0, kFixed},
    {kButton, kLocateWatchedRowButton, kWatchPanel, 0, 126, 328, 76, 26, u"定位监视行", 0, kFixed},

    // The watch panel's refresh timer: stopped (interval 0).
    {kTimer, kWatchTimer, "", 0, 0, 0, 0, 0, u"", 0, kFixed},
});

}  // namespace

// The span views the table's static storage, so it stays valid for the program's whole run, and
// every call gives the same rows in table order.
std::span<const StoredControl> MainForm() {
  return kForm;
}

}  // namespace velmora::window
