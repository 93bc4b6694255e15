// Everybody and everything that stands on a map. People share one body, and differ in heads and colours.
#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"

namespace sample {
namespace {

// Three pictures side by side: from behind, facing right, and from the front.
using Views = std::string_view;
// The order is that of the pictures in each Views, because view_of uses the value as an index.
enum class View { back, side, front };
constexpr int view_width = 14;

// i h H are the hair, c C the coat and a the scarf.
constexpr Views head = R"(
    ..............|..............|..............
    ....hhhhhh....|....hhhhhh....|....hhhhhh....
    ..hhiihhhhhh..|..hhiiihhhhh..|..hhiihhhhhh..
    ..hiihhhhhhH..|..hiihhhhhhhh.|..hiihhhhhhH..
    .hhhhhhhhhhHH.|.hhhhhhhhhhhh.|.hhhhhhhhhhHH.
    .hhhhhhhhhhHH.|.hhhhhhHsHhH..|.hhHsHhhHsHHH.
    .hhhhhhhhhHHH.|.hhhhhHsssss..|.hHssssssssHH.
    .HhhhhhhhHHHH.|.HhhhsHssksS..|.HHskssssksHH.
    ..HHhHhHHHHH..|..HHHSsssksss.|..HskssssksH..
    ...HHHHHHHH...|..HHHHsspsss..|...pssssssp...
    ....SSSSSS....|.....SSSSSS...|....SSSSSS....)";

// It has eleven rows like the ordinary head, so it meets the body at the same place. It uses none
// of the letters for hair or complexion, so those colours do not change it.
constexpr Views frog_head = R"(
    ..............|..............|..............
    ..ggg....ggg..|.......ggg....|..ggg....ggg..
    .glggg..glggG.|......gwwwg...|.gwwwg..gwwwg.
    .gggggmmggggG.|...mmmgwwkg...|.gwkwgmmgwkwg.
    .gggmmmmmMggG.|..mmmmgwwkgg..|.gwkwggggwkwG.
    .ggmmmmmMMMgG.|.mmmMgggggggg.|.ggggggggggGG.
    gggMMMMMMMMgGG|.MMMggggggggGg|gpgggGggGgggpG
    ggggggggggggGG|.gggggpkgggggg|ggkggggggggkGG
    GgggggggggggGG|.Gggggggkkkkkk|GglkkkkkkkklGG
    .GGggggggggGG.|..GGgggllllll.|.GllllllllllG.
    ...GGGGGGGG...|....GGGllll...|...llllllll...)";

// Five rows, which person pastes at 12, so they end at 16 and the feet follow at 17. The hands are
// the `s` of the complexion.
constexpr Views body = R"(
    ....aaaaaa....|.....aaaaa....|....aaaaaa....
    ...cccaaccC...|...aacccca....|...ccaaaacC...
    ..scccaacCCs..|..aacCCccc....|..sccccacCCs..
    ..sccccacCCs..|....cCsscc....|..sccccccCCs..
    ...cccccCCC...|...cccccccC...|...cccccCCC...)";

// Made of the hair letters, so it matches the head. It is pasted at the same corner and fills the
// blank row at the top of the head.
constexpr Views bun = R"(
    .....iihH.....|..iihH........|.....iihH.....
    .....hhHH.....|.ihhHH........|.....HHHH.....
    ......HH......|.hHH..........|..............)";

// x X are the hat.
constexpr Views cap = R"(
    ......ww......|.....ww.......|......ww......
    ....xxxxxX....|...xxxxxxX....|....xxxxxX....
    ..xxxxxxxxXX..|..xxxxxxxxxX..|..xxxxxxxxXX..
    ..xxxxxxxxXX..|..xxxxxxxxxXX.|..xxxxxxxxXX..
    .XXXXXXXXXXXX.|.XXXXXXXXXXXX.|.XXXXXXXXXXXX.)";

// Blank from behind. It starts nine rows below the top of the head, so it covers the chin and
// hangs over the scarf.
constexpr Views beard = R"(
    ..............|.......ii..ii.|...i.iiii.i...
    ..............|......iiiiiii.|...iiihhiii...
    ..............|.......iiiih..|....iiiiih....
    ..............|........iih...|.....iihh.....)";

constexpr Views cat = R"(
    ...h....h.....|.........h..h.|...h....h.....
    ...hh..hh.....|.h.......hhhh.|...hp..ph.....
    ...hhHHhh...h.|h.......hhhhhh|...hhHHhh...h.
    ..hhhhhhhh..h.|h.......hhhkhh|..hhkhhkhh..h.
    ...hhHHhh..hH.|.hhHhHhhhhhwwp|..hhwppwhh.hH.
    ...hhhhhhhhH..|.hhHhHhhhhww..|...hwwwwhhhH..
    ...hhHHhhH....|.hhhhhhhhww...|...hhwwhhH....
    ...hhhhhHH....|.HH.HH..HhH...|...hhhhhHH....
    ...ww..ww.....|.ww.ww..www...|...ww..ww.....)";

// There is no `h` or `H` here, so the colours that animal hands over do not affect the duck.
constexpr Views duck = R"(
    .....www......|.......www....|.....www......
    ....wwwwW.....|......wwwkw...|....wkwkW.....
    ....wwwwW.....|......wwwwwoo.|....wooow.....
    .....wwW......|.w.....wwW....|.....wwW......
    ...wwwwwwW....|.wwwwwwwwww...|...wwwwwwW....
    ..wWwwwwwWW...|.wwWWWWwwww...|..wWwwwwwWW...
    ..wWwwWwwWW...|..wwwWWwwwW...|..wWwwwwwWW...
    ...WWWWWWW....|...WWWWWWW....|...WWWWWWW....
    ....o...o.....|.....o.oo.....|...oo...oo....)";

// Cuts one picture out of the three. Each starts 14 + 1 columns after the one before, so the front
// view starts at 2 * 15 = 30. The bars have to be given a colour before typing; the letters are
// taken by value, so the caller's map does not gain that entry.
Artwork view_of(Views views, View view, Letters letters) {
    letters['|'] = clear;
    const Artwork all = typed(views, letters);
    return cropped(all, static_cast<int>(view) * (view_width + 1), 0, view_width, all.h);
}

// Two steps in each of the four directions.
std::vector<Artwork> walk_cycle(const std::function<Artwork(View, int step)>& paint) {
    std::vector<Artwork> frames;
    for (const View view : {View::back, View::side, View::front})
        for (const int step : {0, 1})
            frames.push_back(outlined(paint(view, step)));
    // The side view faces right, so its two frames, 2 and 3, are mirrored for the left. That makes
    // eight frames, in the order up, right, down, left.
    frames.push_back(mirrored(frames[2]));
    frames.push_back(mirrored(frames[3]));
    return frames;
}

// How one person differs from another. C++ requires designated initialisers to name the fields in
// the order they have here.
struct Person {
    // Qualified because a plain `head` would mean the member itself.
    Views head = sample::head;
    Views hat{};
    Views beard{};
    int hair = 0;
    int coat = 0;
    int scarf = 0;
    int hat_color = 0;
    int complexion = skin[6];
};

// From the side the feet are together at step 0 and apart at step 1. From the front or behind, one
// foot shrinks from two rows to one, as if lifted.
void paint_feet(Artwork& art, View view, int step) {
    if (view == View::side)
        fill(art, step == 0 ? box(8, 17, 4, 2) : box(5, 17, 3, 2) | box(11, 17, 3, 2), wood[2]);
    else
        fill(art, box(7, 17, 2, 2 - step) | box(11, 17, 2, 2), wood[2]);
}

std::vector<Artwork> person(const Person& who) {
    const Letters letters{{'i', lighter(who.hair)}, {'h', who.hair},
                          {'H', darker(who.hair)},  {'c', who.coat},
                          {'C', darker(who.coat)},  {'a', who.scarf},
                          {'x', who.hat_color},     {'X', darker(who.hat_color)},
                          {'s', who.complexion},    {'S', darker(who.complexion, 2)}};
    return walk_cycle([&](View view, int step) {
        Artwork art = canvas(tile_size, tile_size);
        paint_feet(art, view, step);
        paste(art, view_of(body, view, letters), 3, 12);
        // Head, hat and beard sink one row together at step 1 while the body stays, which makes
        // the walk bob. They need the same shift to keep fitting each other. The beard comes last
        // because it overlaps both the head and the first rows of the body.
        paste(art, view_of(who.head, view, letters), 3, 1 + step);
        paste(art, view_of(who.hat, view, letters), 3, 1 + step);
        paste(art, view_of(who.beard, view, letters), 3, 10 + step);
        return art;
    });
}

std::vector<Artwork> animal(Views views) {
    return walk_cycle([&](View view, int step) {
        Artwork art = canvas(tile_size, tile_size);
        // Both steps use the same picture, one row higher at step 1, so the animal hops along.
        paste(art, view_of(views, view, {{'h', fire[4]}, {'H', fire[2]}}), 3, 9 - step);
        return art;
    });
}

Artwork boat(View view, int step) {
    Artwork art = canvas(tile_size, tile_size);
    // Added to the heights below, so that the whole boat sinks by one pixel at step 1.
    const double bob = step;
    if (view == View::side) {
        fill(art, box(9, 1 + bob, 1, 13), wood[2]);
        model(art, oval(10, 11 + bob, 7, 10) & box(10, 0, 9, 11 + bob), cream[6]);
        fill(art, polygon({{9, 3 + bob}, {9, 11 + bob}, {3, 11 + bob}}), red[4]);
        // The box cuts the oval flat at 13 for the deck. Painted last, the hull hides the foot of
        // the mast, which reaches down to 14.
        model(art, oval(10, 12 + bob, 9, 6) & box(0, 13 + bob, 20, 7), wood[4]);
    } else {
        // Here the hull comes first, since the sail is drawn over it. Front and back look alike.
        model(art, oval(10, 12 + bob, 5.5, 6.5), wood[4]);
        fill(art, oval(10, 12 + bob, 3, 4), wood[2]);
        model(art, polygon({{8, 1 + bob}, {12, 1 + bob}, {17, 11 + bob}, {3, 11 + bob}}), cream[6]);
        fill(art, box(5, 7 + bob, 10, 2), red[4]);
    }
    return art;
}

// Two pictures side by side, which take turns whichever way the thing faces.
std::vector<Artwork> flickering(std::string_view pair, int outline = ink) {
    const Artwork both = typed(pair, {{'|', clear}, {'v', violet[5]}, {'V', violet[3]}, {'t', teal[6]}});
    // The pair must be two pictures of equal width with one bar between them: 12 + 1 + 12 = 25
    // gives a w of 12, and the second picture starts at 13.
    const int w = both.w / 2;
    std::vector<Artwork> frames;
    for (const int left : {0, w + 1}) {
        Artwork art = canvas(tile_size, tile_size);
        // Centred, with the lowest row of the cell left free for the outline. In a cell of 20, a
        // picture 13 high starts at 20 - 1 - 13 = 6.
        paste(art, cropped(both, left, 0, w, both.h), (tile_size - w) / 2, tile_size - 1 - both.h);
        frames.push_back(outlined(art, outline));
    }
    return frames;
}

constexpr std::string_view flame = R"(
    ....o.......|.......o....
    ....oo......|......oo....
    ....ooo...o.|.o...ooo....
    ...ooYoo....|....ooYoo...
    .o.oYYoo....|....oYYYo.o.
    .oooYYYooo..|..oooYYYooo.
    .ooYYyYYoo..|..ooYYyYYoo.
    ooYYyyyYYoo.|.ooYYyyyYYoo
    oYYyyyyyYYoo|ooYYyyyyyYYo
    oYYyywwyyYYo|oYYyywwyyYYo
    oYYywwwwyYYo|oYYywwwwyYYo
    .oYyywwyyYo.|.oYyywwyyYo.
    ..oYYyyYYo..|..oYYyyYYo..)";

// Only the light in the middle grows; the rest is equal in both pictures, so the lamp itself
// stands still.
constexpr std::string_view waylamp = R"(
    .....mM.....|.....mM.....
    ...mmmmMM...|...mmmmMM...
    .mmmmmmmMMM.|.mmmmmmmMMM.
    mMMMMMMMMMMM|mMMMMMMMMMMM
    ..mttttttM..|..mttwwttM..
    ..mttwwttM..|..mtwwwwtM..
    ..mttwwttM..|..mtwwwwtM..
    ..mttttttM..|..mttwwttM..
    .mmmmmmmMMM.|.mmmmmmmMMM.
    ...MMMMMM...|...MMMMMM...
    ....mmmM....|....mmmM....
    ....mmmM....|....mmmM....
    ....mmGM....|....mmGM....
    ...mmgGMM...|...mmgGMM...
    ..mGgmmMMM..|..mGgmmMMM..)";

// Lit in the first picture and dark in the second, with the same frame around both.
constexpr std::string_view hand_lamp = R"(
    ..bbbb..|..bbbb..
    .b....b.|.b....b.
    ..nnbb..|..nnbb..
    .nnnbbB.|.nnnbbB.
    .bYYYYB.|.bMMMMB.
    .bYyyYB.|.bMMMMB.
    .bywwyB.|.bMMMMB.
    .bYyyYB.|.bMkkMB.
    nnnnbbBB|nnnnbbBB)";

// Both pictures are equal, so the basket stands still; the second is there because flickering
// expects a pair.
constexpr std::string_view basket = R"(
    ....nnnb....|....nnnb....
    ...n....b...|...n....b...
    ..n......b..|..n......b..
    ..nrwrwrwb..|..nrwrwrwb..
    .rwrwrwrwrw.|.rwrwrwrwrw.
    nnnnwrwnnnbb|nnnnwrwnnnbb
    nbnbnwnbnbBB|nbnbnwnbnbBB
    .nbnbnbnbBB.|.nbnbnbnbBB.
    .bnbnbnbBBB.|.bnbnbnbBBB.
    ..bbbBBBBB..|..bbbBBBBB..)";

// In the second picture the head is a row lower and the body is arched, so the grub crawls in
// place.
constexpr std::string_view grub = R"(
    .........v..v.|..............
    ..........vv..|.........v..v.
    .........wwww.|...ll.....vv..
    ........wkwwkw|..lggl...wwww.
    .ll.ll.lwkwwkw|.lgGGgl.wkwwkw
    lgglggggpwwwwp|lgg..gggwkwwkw
    gGGgGGgGGWWWW.|gGG..GGGpwwwwp
    .k..k..k......|.k....k..WWWW.)";

// The last row is blank, so the moth hangs a row higher than things that stand on the ground. At
// 18 wide it leaves one column free on each side of a cell of 20.
constexpr std::string_view moth = R"(
    .....Y......Y.....|.....Y......Y.....
    ......Y....Y......|......Y....Y......
    vvvv...wwww...vvvv|.......wwww.......
    vvvvvvwkwwkwvvvvvv|...vv.wkwwkw.vv...
    vYYvvvwkwwkwvvvYYv|.vvvvvwkwwkwvvvvv.
    vYkYvvWwwwwWvvYkYv|vvYYvvWwwwwWvvYYvv
    VvYYvwwWWWWwwvYYvV|vYkYvwwWWWWwwvYkYv
    .VVvvVwwwwwwVvvVV.|VvYYvVwwwwwwVvYYvV
    ...VVVVWwwWVVVV...|.VVVVVVWwwWVVVVVV.
    ..vvvVVnnnbVVvvv..|...vvVVnnnbVVvv...
    ..vtvvVbbbBVvvtv..|...vtvVbbbBVvtv...
    ..VvvV.nnnb.VvvV..|...vvV.nnnb.Vvv...
    ...VV...bB...VV...|...VV...bB...VV...
    ..................|..................)";

} // namespace

void add_walkabouts(GameDef& game) {
    const auto walkabout = [&](int number, std::vector<Artwork> frames) {
        define_sprite(game, sprite_type::walkabout, number, std::move(frames));
    };
    walkabout(walkabout::wren, person({.hair = wood[3], .coat = fire[5], .scarf = red[4]}));
    // Neither frog_head nor the body has hair letters, so no hair is given; the complexion colours
    // the hands.
    walkabout(walkabout::puddock,
              person({.head = frog_head, .coat = stone[5], .scarf = water[3], .complexion = grass[5]}));
    walkabout(walkabout::gran, person({.hat = bun, .hair = stone[6], .coat = violet[3], .scarf = violet[6]}));
    walkabout(walkabout::perch, person({.hat = cap,
                                        .beard = beard,
                                        .hair = stone[6],
                                        .coat = night[5],
                                        .scarf = night[5],
                                        .hat_color = red[4],
                                        .complexion = skin[5]}));
    walkabout(walkabout::odo, person({.hat = cap,
                                      .hair = stone[1],
                                      .coat = leaf[4],
                                      .scarf = white,
                                      .hat_color = teal[4],
                                      .complexion = skin[3]}));
    walkabout(walkabout::marta, person({.hat = bun, .hair = fire[2], .coat = red[4], .scarf = white}));
    walkabout(walkabout::pip, person({.hair = fire[5], .coat = water[4], .scarf = white}));
    walkabout(walkabout::cat, animal(cat));
    walkabout(walkabout::duck, animal(duck));
    walkabout(walkabout::grub, flickering(grub));
    walkabout(walkabout::vesper, flickering(moth));
    // boat takes the arguments that walk_cycle passes, so it is handed over directly and gets its
    // outline and its left-facing frames there.
    walkabout(walkabout::boat, walk_cycle(boat));
    walkabout(walkabout::flame, flickering(flame, red[3]));
    walkabout(walkabout::waylamp, flickering(waylamp));
    walkabout(walkabout::basket, flickering(basket));
    walkabout(walkabout::hand_lamp, flickering(hand_lamp));
    walkabout(walkabout::unseen, {});
}

} // namespace sample
