#include "window/main_form.h"

#include <array>

namespace velmora::window {
namespace {

using enum ControlKind;
using start::kChecked;
using start::kDisabled;
using start::kHidden;
using start::kTextCentre;
using start::kTextLeft;
constexpr Anchor kFixed = Anchor::kFixed;

constexpr std::u16string_view kElevenBlanks = u"           ";

constexpr auto kForm = std::to_array<ControlSpec>({
    // The window's title band; its caption is the window title, its picture the window icon.
    {kFrame, "窗口EX1", "", 0, 0, 0, 800, 30, u"Velmora", start::kWindowTitle, Anchor::kGrowWidth},
    {kButton, "按钮EX进程刷新", "", 0, 2, 32, 49, 24, u"刷新", 0, kFixed},
    {kCombo, "组合框EX进程", "", 0, 52, 32, 155, 24, u"", 0, kFixed},

    // Base address and the ten offsets.
    {kGroup, "分组框EX2", "", 0, 2, 57, 205, 290, u"", 0, kFixed},
    {kLabel, "标签EX基址", "分组框EX2", 0, 3, 3, 60, 24, u"基址:", 0, kFixed},
    {kEdit, "编辑框EX基址", "分组框EX2", 0, 62, 3, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX一级偏移", "分组框EX2", 0, 3, 29, 60, 24, u"一级偏移:", 0, kFixed},
    {kEdit, "编辑框EX一级偏移", "分组框EX2", 0, 62, 29, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX二级偏移", "分组框EX2", 0, 3, 55, 60, 24, u"二级偏移:", 0, kFixed},
    {kEdit, "编辑框EX二级偏移", "分组框EX2", 0, 62, 55, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX三级偏移", "分组框EX2", 0, 3, 81, 60, 24, u"三级偏移:", 0, kFixed},
    {kEdit, "编辑框EX三级偏移", "分组框EX2", 0, 62, 81, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX四级偏移", "分组框EX2", 0, 3, 107, 60, 24, u"四级偏移:", 0, kFixed},
    {kEdit, "编辑框EX四级偏移", "分组框EX2", 0, 62, 107, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX五级偏移", "分组框EX2", 0, 3, 133, 60, 24, u"五级偏移:", 0, kFixed},
    {kEdit, "编辑框EX五级偏移", "分组框EX2", 0, 62, 133, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX六级偏移", "分组框EX2", 0, 3, 159, 60, 24, u"六级偏移:", 0, kFixed},
    {kEdit, "编辑框EX六级偏移", "分组框EX2", 0, 62, 159, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX七级偏移", "分组框EX2", 0, 3, 185, 60, 24, u"七级偏移:", 0, kFixed},
    {kEdit, "编辑框EX七级偏移", "分组框EX2", 0, 62, 185, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX八级偏移", "分组框EX2", 0, 3, 211, 60, 24, u"八级偏移:", 0, kFixed},
    {kEdit, "编辑框EX八级偏移", "分组框EX2", 0, 62, 211, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX九级偏移", "分组框EX2", 0, 3, 237, 60, 24, u"九级偏移:", 0, kFixed},
    {kEdit, "编辑框EX九级偏移", "分组框EX2", 0, 62, 237, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX十级偏移", "分组框EX2", 0, 3, 263, 60, 24, u"十级偏移:", 0, kFixed},
    {kEdit, "编辑框EX十级偏移", "分组框EX2", 0, 62, 263, 140, 24, u"", 0, kFixed},

    // Level-1 sweep; its check box stands in the gap that the blank caption leaves.
    {kGroup, "分组框EX1", "", 0, 2, 350, 205, 93, kElevenBlanks, 0, kFixed},
    {kLabel, "标签EX一级遍历", "分组框EX1", 0, 3, 14, 60, 24, u"一级遍历:", 0, kFixed},
    {kCombo, "组合框EX一级遍历", "分组框EX1", 0, 62, 14, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX一级次数", "分组框EX1", 0, 3, 40, 60, 24, u"遍历次数:", 0, kFixed},
    {kEdit, "编辑框EX一级次数", "分组框EX1", 0, 62, 40, 140, 24, u"100", 0, kFixed},
    {kLabel, "标签EX一级长度", "分组框EX1", 0, 3, 66, 60, 24, u"偏移长度:", 0, kFixed},
    {kEdit, "编辑框EX一级长度", "分组框EX1", 0, 62, 66, 140, 24, u"4", 0, kFixed},
    {kCheckBox, "选择框EX一级遍历", "", 0, 5, 348, 71, 15, u"一级遍历", kChecked, kFixed},

    // Level-2 sweep.
    {kGroup, "分组框EX3", "", 0, 2, 446, 205, 93, kElevenBlanks, 0, kFixed},
    {kLabel, "标签EX二级遍历", "分组框EX3", 0, 3, 14, 60, 24, u"二级遍历:", 0, kFixed},
    {kCombo, "组合框EX二级遍历", "分组框EX3", 0, 62, 14, 140, 24, u"", 0, kFixed},
    {kLabel, "标签EX二级次数", "分组框EX3", 0, 3, 40, 60, 24, u"遍历次数:", 0, kFixed},
    {kEdit, "编辑框EX二级次数", "分组框EX3", 0, 62, 40, 140, 24, u"100", 0, kFixed},
    {kLabel, "标签EX二级长度", "分组框EX3", 0, 3, 66, 60, 24, u"偏移长度:", 0, kFixed},
    {kEdit, "编辑框EX二级长度", "分组框EX3", 0, 62, 66, 140, 24, u"4", 0, kFixed},
    {kCheckBox, "选择框EX二级遍历", "", 0, 5, 444, 71, 15, u"二级遍历", 0, kFixed},

    // The result lists on the two pages of the tab; the controls above the tab's top edge sit
    // in its header, left of the page titles.
    {kTab, "选择夹EX1", "", 0, 208, 32, 589, 411, u"遍历结果|搜索结果", 0, Anchor::kGrow},
    {kList, "超级列表框EX1", "选择夹EX1", 1, 2, 33, 585, 376, u"", 0, Anchor::kGrow},
    {kList, "超级列表框EX2", "选择夹EX1", 2, 2, 33, 585, 376, u"", 0, Anchor::kGrow},
    {kButton, "按钮EX开始遍历", "", 0, 208, 32, 64, 31, u"开始遍历", 0, kFixed},
    {kButton, "按钮EX停止遍历", "", 0, 271, 32, 64, 31, u"停止遍历", kDisabled, kFixed},
    {kCheckBox, "选择框EX显示监视", "", 0, 472, 41, 96, 15, u"显示监视窗口", 0, kFixed},

    // The progress ring: the full ring behind, the filled one over it, the percentage on top.
    {kProgress, "进度条EX2", "", 0, 427, 190, 150, 150, u"100", kHidden, Anchor::kCentre},
    {kProgress, "进度条EX1", "", 0, 427, 190, 150, 150, u"0", kHidden, Anchor::kCentre},
    {kLabel, "标签EX进度", "", 0, 478, 249, 48, 31, u"0%", kHidden | kTextCentre, Anchor::kCentre},

    // The search panel.
    {kGroup, "分组框EX4", "", 0, 208, 446, 589, 93, u"搜索", 0, Anchor::kFollowBottom},
    {kRadio, "单选框EX单字节", "分组框EX4", 0, 9, 19, 57, 15, u"单字节", kChecked, kFixed},
    {kRadio, "单选框EX双字节", "分组框EX4", 0, 9, 46, 57, 15, u"双字节", 0, kFixed},
    {kRadio, "单选框EX四字节", "分组框EX4", 0, 9, 73, 57, 15, u"四字节", 0, kFixed},
    {kRadio, "单选框EX八字节", "分组框EX4", 0, 104, 19, 57, 15, u"八字节", 0, kFixed},
    {kRadio, "单选框EX小数型", "分组框EX4", 0, 104, 46, 57, 15, u"小数型", 0, kFixed},
    {kRadio, "单选框EX双精小数", "分组框EX4", 0, 104, 73, 69, 15, u"双精小数", 0, kFixed},
    {kRadio, "单选框EX字节数组", "分组框EX4", 0, 200, 19, 69, 15, u"字节数组", 0, kFixed},
    {kRadio, "单选框EXASCII", "分组框EX4", 0, 200, 46, 69, 15, u"ASCII", 0, kFixed},
    {kRadio, "单选框EXUNICODE", "分组框EX4", 0, 200, 73, 69, 15, u"UNICODE", 0, kFixed},
    {kGroup, "分组框EX5", "分组框EX4", 0, 288, 8, 299, 83, u"", 0, kFixed},
    {kRadio, "单选框EX相等", "分组框EX5", 0, 5, 6, 69, 16, u"完全匹配", kChecked, kFixed},
    {kRadio, "单选框EX不等", "分组框EX5", 0, 5, 26, 69, 15, u"排除匹配", 0, kFixed},
    {kRadio, "单选框EX模糊", "分组框EX5", 0, 5, 45, 69, 15, u"模糊匹配", 0, kFixed},
    {kRadio, "单选框EX两者之间", "分组框EX5", 0, 5, 66, 69, 15, u"两者之间", 0, kFixed},
    {kEdit, "编辑框EX搜索1", "分组框EX5", 0, 88, 2, 208, 24, u"0", 0, kFixed},
    {kEdit, "编辑框EX搜索2", "分组框EX5", 0, 88, 28, 208, 24, u"100", kDisabled, kFixed},
    {kButton, "按钮EX开始搜索", "分组框EX5", 0, 88, 53, 64, 28, u"开始搜索", 0, kFixed},
    {kButton, "按钮EX停止搜索", "分组框EX5", 0, 153, 53, 64, 28, u"停止搜索", kDisabled, kFixed},
    {kLabel, "标签EX1", "分组框EX5", 0, 256, 61, 42, 26, u"", kTextLeft, kFixed},

    // The watch panel, an embedded window with its own title bar; hidden at start.
    {kFrame, "窗口EX2", "", 0, 587, 66, 205, 358, u"内存监视", kHidden, Anchor::kFollowRight},
    {kLabel, "标签EX监视地址", "窗口EX2", 0, 8, 32, 60, 24, u"地址:", 0, kFixed},
    {kEdit, "编辑框EX监视地址", "窗口EX2", 0, 69, 32, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视单字节", "窗口EX2", 0, 8, 59, 60, 24, u"单字节:", 0, kFixed},
    {kEdit, "编辑框EX监视单字节", "窗口EX2", 0, 69, 59, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视双字节", "窗口EX2", 0, 8, 86, 60, 24, u"双字节:", 0, kFixed},
    {kEdit, "编辑框EX监视双字节", "窗口EX2", 0, 69, 86, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视四字节", "窗口EX2", 0, 8, 112, 60, 24, u"四字节:", 0, kFixed},
    {kEdit, "编辑框EX监视四字节", "窗口EX2", 0, 69, 112, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视八字节", "窗口EX2", 0, 8, 138, 60, 24, u"八字节:", 0, kFixed},
    {kEdit, "编辑框EX监视八字节", "窗口EX2", 0, 69, 138, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视小数型", "窗口EX2", 0, 8, 165, 60, 24, u"小数型:", 0, kFixed},
    {kEdit, "编辑框EX监视小数型", "窗口EX2", 0, 69, 165, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视双精小数", "窗口EX2", 0, 8, 192, 60, 24, u"双精小数:", 0, kFixed},
    {kEdit, "编辑框EX监视双精小数", "窗口EX2", 0, 69, 192, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视字节数组", "窗口EX2", 0, 8, 219, 60, 24, u"字节数组:", 0, kFixed},
    {kEdit, "编辑框EX监视字节数组", "窗口EX2", 0, 69, 219, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视ASCII", "窗口EX2", 0, 8, 246, 60, 24, u"ASCII:", 0, kFixed},
    {kEdit, "编辑框EX监视ASCII", "窗口EX2", 0, 69, 246, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视UNICODE", "窗口EX2", 0, -3, 273, 71, 24, u"UNICODE:", 0, kFixed},
    {kEdit, "编辑框EX监视UNICODE", "窗口EX2", 0, 69, 273, 133, 24, u"", 0, kFixed},
    {kLabel, "标签EX监视刷新时间", "窗口EX2", 0, -3, 300, 71, 24, u"刷新时间:", 0, kFixed},
    {kEdit, "编辑框EX监视刷新时间", "窗口EX2", 0, 69, 300, 133, 24, u"500", 0, kFixed},
    {kLabel, "标签EX监视刷新时间1", "窗口EX2", 0, 172, 300, 30, 24, u"毫秒", kTextLeft, kFixed},
    {kCheckBox, "选择框EX开始监视", "窗口EX2", 0, 69, 330, 46, 24, u"监视", 0, kFixed},
    {kButton, "按钮EX监视返回", "窗口EX2", 0, 126, 328, 76, 26, u"定位监视行", 0, kFixed},

    // The watch panel's refresh timer: stopped (interval 0).
    {kTimer, "时钟1", "", 0, 0, 0, 0, 0, u"", 0, kFixed},
});

}  // namespace

std::span<const ControlSpec> MainForm() {
  return kForm;
}

}  // namespace velmora::window
