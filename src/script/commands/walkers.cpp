// Commands that place, turn and walk the party's walkers and the NPCs, and that ask where they are.

#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/npc_references.h"
#include "world/collision.h"
#include "world/npc_movement.h"

namespace {

constexpr int max_hero_speed = 20;
// The walk counter advances through two counts per frame, so counts 0 and 1 are frame 0, and 2 and
// 3 are frame 1.
constexpr int walk_counts_per_frame = 2;

// A hero or an NPC, by its variables, so that one handler serves both.
struct Figure {
    // The members are references, so assigning to them moves or turns the real figure. A Figure
    // owns nothing and is looked up anew by each handler; it must not outlive what it refers to.
    int& x;
    int& y;
    int& xgo;
    int& ygo;
    Direction& direction;
    int& walk_counter;
};

using FindFigure = std::optional<Figure> (*)(int);

std::optional<Figure> hero(int walker) {
    if (!valid_walker(walker))
        return std::nullopt;
    const int slot = trail_slot(walker);
    // Two different indexes are in use: position and direction belong to the walker's slot in the
    // trail, while remaining motion and walk counter belong to the walker. Swapping them would mix
    // up the walkers.
    return Figure{hero_x[slot],     hero_y[slot],   hero_xgo[walker],
                  hero_ygo[walker], hero_dir[slot], hero_walkframe[walker]};
}

// Turns a reference that finds no NPC into an empty optional, the same answer that hero gives for
// an invalid walker, so the templates need just one test.
std::optional<Figure> npc(int reference) {
    NPCInst* found = referenced_npc(reference);
    if (!found)
        return std::nullopt;
    return Figure{found->x, found->y, found->xgo, found->ygo, found->dir, found->frame};
}

// Questions. Of nobody, each is answered with 0.

template <FindFigure find>
int pixel_x(int who) {
    const auto figure = find(who);
    return figure ? figure->x : 0;
}

template <FindFigure find>
int pixel_y(int who) {
    const auto figure = find(who);
    return figure ? figure->y : 0;
}

// The division drops the remainder, so a figure between two tiles counts as being on the one with
// the smaller x until it has arrived.
template <FindFigure find>
int tile_x(int who) {
    return pixel_x<find>(who) / tile_size;
}

template <FindFigure find>
int tile_y(int who) {
    return pixel_y<find>(who) / tile_size;
}

// 0 is a direction too, so this answer alone does not show whether the figure exists.
template <FindFigure find>
int facing(int who) {
    const auto figure = find(who);
    return figure ? static_cast<int>(figure->direction) : 0;
}

template <FindFigure find>
int walk_frame(int who) {
    const auto figure = find(who);
    return figure ? figure->walk_counter / walk_counts_per_frame : 0;
}

// A figure walks as long as it has motion left on either axis.
template <FindFigure find>
bool is_walking(int who) {
    const auto figure = find(who);
    return figure && (figure->xgo != 0 || figure->ygo != 0);
}

// Not simply the opposite of npciswalking: for an NPC that does not exist, both answer false.
bool npcisstill(int reference) {
    return npc(reference) && !is_walking<npc>(reference);
}

// Asks about the direction passed in, whichever way the figure is facing, and does not move or
// turn it. For nobody the answer is false.
template <FindFigure find>
bool faces_wall(int who, int direction) {
    const auto figure = find(who);
    Motion step = step_motion(static_cast<Direction>(direction));
    return figure && test_walls_wrapped(tile_of({figure->x, figure->y}), step);
}

// Changes.

// Motion on the other axis goes on, which is how scripts walk diagonally.
template <FindFigure find>
void walk(int who, int direction, int tiles) {
    const auto figure = find(who);
    // A direction out of range is refused before the cast, so the figure neither turns nor moves.
    if (!figure || !in_range_int(direction, 0, direction_count - 1))
        return;
    figure->direction = static_cast<Direction>(direction);
    const Motion motion = step_motion(figure->direction, tiles);
    // step_x is nonzero just for the horizontal directions and so selects the axis to write.
    // Walking east and then south in the same tick fills xgo and then ygo, and the figure keeps
    // facing south.
    if (step_x(figure->direction) != 0)
        figure->xgo = motion.xgo;
    else
        figure->ygo = motion.ygo;
}

// Unlike walk, this does not refuse a number out of range; direction_by_magnitude turns it into a
// direction.
template <FindFigure find>
void set_facing(int who, int direction) {
    if (const auto figure = find(who))
        figure->direction = direction_by_magnitude(direction);
}

template <FindFigure find>
void set_walk_frame(int who, int frame) {
    // Out-of-range frames are clamped, not ignored: 7 becomes frame 1, stored as count 2, and -3
    // becomes frame 0.
    if (const auto figure = find(who))
        figure->walk_counter = clamp_int(frame, 0, 1) * walk_counts_per_frame;
}

template <FindFigure find>
void put_at_pixel(int who, int x, int y) {
    if (const auto figure = find(who)) {
        // The position is in pixels here, so one tile measures tile_size; the commands that take
        // tiles pass 1 instead. For a hero, only the walker's own trail slot is written, and the
        // slots behind it keep the old path.
        const MapPoint position = crop_or_wrap_position({x, y}, tile_size);
        figure->x = position.x;
        figure->y = position.y;
    }
}

// The position is cropped or wrapped in tiles first and only then turned into pixels, because the
// unit of 1 would be wrong for pixels.
void setnpcposition(int reference, int x, int y) {
    const MapPoint position = pixel_of(crop_or_wrap_position({x, y}, 1));
    put_at_pixel<npc>(reference, position.x, position.y);
}

// The trail up to the next walker collapses onto the new place, so that it does not follow the old way.
void setheroposition(int walker, int x, int y) {
    if (!valid_walker(walker))
        return;
    const MapPoint position = pixel_of(crop_or_wrap_position({x, y}, 1));
    // Fills the slots from this walker's up to, but not including, the next one's: if those were 5
    // and 10, slots 5 to 9. The limit of trail_length stops the loop for the last walker, who has
    // nobody behind.
    for (int slot = trail_slot(walker); slot < min_int(trail_slot(walker + 1), trail_length); ++slot) {
        hero_x[slot] = position.x;
        hero_y[slot] = position.y;
    }
}

// A walker out of range is not refused, as elsewhere, but replaced by the nearest one, so some
// walker's height is set in every case.
void setheroz(int walker, int height) {
    hero_z[trail_slot(nearest_walker(walker))] = height;
}

int getherospeed(int walker) {
    return valid_walker(walker) ? hero_speed[walker] : 0;
}

// A speed out of range is clamped: 25 becomes 20 and -4 becomes 0. An invalid walker is ignored.
void setherospeed(int walker, int speed) {
    if (valid_walker(walker))
        hero_speed[walker] = clamp_int(speed, 0, max_hero_speed);
}

// Each template is instantiated once with hero and once with npc, so a change to a shared handler
// affects both commands.
constexpr Command commands[] = {
    command<pixel_x<hero>>("heropixelx"),
    command<pixel_y<hero>>("heropixely"),
    command<tile_x<hero>>("herox"),
    command<tile_y<hero>>("heroy"),
    command<facing<hero>>("herodirection"),
    command<walk_frame<hero>>("heroframe"),
    command<is_walking<hero>>("heroiswalking"),
    command<faces_wall<hero>>("checkherowall"),
    command<walk<hero>>("walkhero"),
    command<set_facing<hero>>("setherodirection"),
    command<set_walk_frame<hero>>("setheroframe"),
    command<put_at_pixel<hero>>("puthero"),
    command<setheroposition>("setheroposition"),
    command<setheroz>("setheroz"),
    command<getherospeed>("getherospeed"),
    command<setherospeed>("setherospeed"),

    command<pixel_x<npc>>("npcpixelx"),
    command<pixel_y<npc>>("npcpixely"),
    command<tile_x<npc>>("npcx"),
    command<tile_y<npc>>("npcy"),
    command<facing<npc>>("npcdirection"),
    command<walk_frame<npc>>("npcframe"),
    command<is_walking<npc>>("npciswalking"),
    command<npcisstill>("npcisstill"),
    command<faces_wall<npc>>("checknpcwall"),
    command<walk<npc>>("walknpc"),
    command<set_facing<npc>>("setnpcdirection"),
    command<set_walk_frame<npc>>("setnpcframe"),
    command<put_at_pixel<npc>>("putnpc"),
    command<setnpcposition>("setnpcposition"),
};

} // namespace

CommandFamily walker_commands() {
    return commands;
}
