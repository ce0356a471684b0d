#pragma once

// The desktop note's menu choices as data: the seven background colours
// (setting formcolor), the five pictures (setting skin) and the two display
// modes (setting formtype), each with its menu item's name and caption; and
// the built-in text shown until the stored note is loaded.

#include <array>
#include <cstdint>
#include <string_view>

namespace note {

struct NoteColour {
    int number;                   // formcolor
    std::string_view objectName;  // the menu item
    std::string_view caption;
    std::uint32_t rgb;  // 0xRRGGBB
};

inline constexpr std::array<NoteColour, 7> kNoteColours{{
    {1, "N7", "蓝色", 0x004E98},
    {2, "N8", "浅蓝色", 0x24B5E3},
    {3, "N9", "纯白色", 0xFFFFFF},
    {4, "N10", "淡黄色", 0xFDF2D1},
    {5, "N11", "淡绿色", 0xB4BE8D},
    {6, "N12", "草绿色", 0x91BB31},
    {7, "N13", "纯黑色", 0x000000},
}};

struct NotePicture {
    int number;  // skin
    std::string_view objectName;
    std::string_view caption;
    std::string_view file;  // under the program folder
};

inline constexpr std::array<NotePicture, 5> kNotePictures{{
    {1, "N15", "开心火狐", "Skin/fox.png"},
    {2, "N16", "白雪公主", "Skin/snowwhite.gif"},
    {3, "N17", "时尚女孩", "Skin/girl.gif"},
    {4, "N18", "漂亮宝贝", "Skin/baby.gif"},
    {5, "N20", "铅笔", "Skin/Pencil.png"},
}};

struct NoteMode {
    int number;  // formtype
    std::string_view objectName;
    std::string_view caption;
};

inline constexpr int kSeeThrough = 1;
inline constexpr int kPainted = 2;
inline constexpr std::array<NoteMode, 2> kNoteModes{{
    {kSeeThrough, "N3", "透明"},
    {kPainted, "N5", "不透明"},
}};

inline constexpr std::array<std::string_view, 9> kBuiltInLines{{
    "VintraTockly欢迎您！",
    "",
    "使用说明：",
    "1、您可在本窗口直接书写今日日程记录；",
    "2、书写完毕后软件自动保存！",
    "3、鼠标右键点击可打开设置窗口",
    "4、可以在此设置面板风格！",
    "5、鼠标右键点击弹出窗口",
    "6、选择【关闭显示】可以关闭本窗口",
}};

// The row of a number, or nullptr for a number the table does not hold.
template <typename Row, std::size_t N>
const Row *RowByNumber(const std::array<Row, N> &table, int number)
{
    for (const Row &row : table) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

}  // namespace note
