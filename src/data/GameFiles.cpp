/*
 * Holds the fixed table that pairs each data file name with the way it is read, and hands it out
 * as a read-only span. Array order is the loading order, and a masks row comes after the frame
 * files it names, since those frames place its bytes. FileKindName turns a kind into a printable
 * word.
 */
#include "data/GameFiles.h"

namespace orbelune {

namespace {

using K = FileKind;

// The array's length comes from its rows, so adding a file needs no count changed elsewhere. Each
// doubled backslash is one separator in the stored name. A row without a third value has three
// empty views in frameFiles; the 주인공.col row fills one slot and the 적(고정).col row fills all three,
// which is the most a masks row can name.
constexpr GameFile kFiles[] = {
    // start-up assets
    {"Image\\적(고정).bmp", K::kPicture},
    {"Image\\Demo.bmp", K::kPicture},
    {"Image\\bomb.bmp", K::kPicture},
    {"Image\\StageClr.bmp", K::kPicture},
    {"Image\\볼.bmp", K::kPicture},
    {"Image\\볼.rec", K::kFrameList},
    {"Image\\폭파.bmp", K::kPicture},
    {"Image\\폭파.rec", K::kFrameList},
    {"Image\\주인공.rec", K::kFrameArray},
    {"Image\\주인공.col", K::kMasks, {"Image\\주인공.rec"}},
    {"Image\\CREDIT.bmp", K::kPicture},
    {"Image\\Score.bmp", K::kPicture},
    {"Image\\Score.rec", K::kGlyphRects},
    {"Image\\주인공.bmp", K::kPicture},
    {"Image\\Patten1.ptn", K::kPattern},
    {"Image\\Patten2.ptn", K::kPattern},
    {"Image\\Patten3.ptn", K::kPattern},
    {"Image\\Patten4.ptn", K::kPattern},
    {"Image\\Boss1.ptn", K::kPattern},
    {"Image\\Boss2.ptn", K::kPattern},
    {"Image\\Boss3.ptn", K::kPattern},
    {"Image\\Boss4.ptn", K::kPattern},
    {"Image\\Boss5.ptn", K::kPattern},
    {"Image\\눈물이.rec", K::kFrameArray},
    {"Image\\졸랑이.rec", K::kFrameArray},
    {"Image\\찡찡이.rec", K::kFrameArray},
    {"Image\\적(고정).col",
     K::kMasks,
     {"Image\\눈물이.rec", "Image\\졸랑이.rec", "Image\\찡찡이.rec"}},
    {"Image\\Demo.dmo", K::kDemo},
    // stage 1
    {"Image\\1\\충치왕로딩.bmp", K::kPicture},
    {"Image\\1\\원경.bmp", K::kPicture},
    {"Image\\1\\중경top.bmp", K::kPicture},
    {"Image\\1\\중경bottom.bmp", K::kPicture},
    {"Image\\1\\근경top.bmp", K::kPicture},
    {"Image\\1\\근경bottom.bmp", K::kPicture},
    {"Image\\1\\적(충치왕).bmp", K::kPicture},
    {"Image\\1\\적(충치왕).rec", K::kFrameArray},
    {"Image\\Stage1.map", K::kStageMap},
    {"Image\\Stage1.itm", K::kItems},
    // stage 2
    {"Image\\2\\후두왕로딩.bmp", K::kPicture},
    {"Image\\2\\원경.bmp", K::kPicture},
    {"Image\\2\\중경top.bmp", K::kPicture},
    {"Image\\2\\중경bottom.bmp", K::kPicture},
    {"Image\\2\\근경top.bmp", K::kPicture},
    {"Image\\2\\근경bottom.bmp", K::kPicture},
    {"Image\\2\\후두중간왕.bmp", K::kPicture},
    {"Image\\2\\후두중간왕.rec", K::kFrameArray},
    {"Image\\2\\후두왕.bmp", K::kPicture},
    {"Image\\2\\후두왕.rec", K::kFrameArray},
    {"Image\\Stage2.map", K::kStageMap},
    {"Image\\Stage2.itm", K::kItems},
    // title menu
    {"Image\\Start1.bmp", K::kPicture},
    {"Image\\Start2.bmp", K::kPicture},
    {"Image\\Start3.bmp", K::kPicture},
    // sounds 0 to 14
    {"Sound\\bfire.wav", K::kWave},
    {"Sound\\lboom.wav", K::kWave},
    {"Sound\\Friend.wav", K::kWave},
    {"Sound\\Back.wav", K::kWave},
    {"Sound\\Crash.wav", K::kWave},
    {"Sound\\armPhazer.wav", K::kWave},
    {"Sound\\Collision1.wav", K::kWave},
    {"Sound\\Menu3.wav", K::kWave},
    {"Sound\\ExploBig.wav", K::kWave},
    {"Sound\\Credit.wav", K::kWave},
    {"Sound\\Start_Wave.wav", K::kWave},
    {"Sound\\modular3.wav", K::kWave},
    {"Sound\\knife01.wav", K::kWave},
    {"Sound\\Shield2.wav", K::kWave},
    {"Sound\\WinLevel.wav", K::kWave},
};

}  // namespace

// The span points into kFiles, which has static storage, so callers may keep it for the whole run
// without copying.
std::span<const GameFile> GameFiles() {
    return kFiles;
}

// The views returned point at string literals and outlive the call. The switch has no default,
// which lets a compiler warn when a new kind is added without a name.
std::string_view FileKindName(FileKind kind) {
    switch (kind) {
        case K::kPicture:
            return "picture";
        case K::kFrameArray:
            return "frames";
        case K::kFrameList:
            return "frame list";
        case K::kGlyphRects:
            return "glyphs";
        case K::kMasks:
            return "masks";
        case K::kPattern:
            return "pattern";
        case K::kStageMap:
            return "stage map";
        case K::kItems:
            return "items";
        case K::kDemo:
            return "demo";
        case K::kWave:
            return "wave";
    }
    // Reached only by a value outside the ten enumerators, such as one made by a cast.
    return "?";
}

}  // namespace orbelune
