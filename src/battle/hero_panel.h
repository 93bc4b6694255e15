// What is drawn over the battlefield while the fight is on: the heroes' gauges, the caption and the menus.
#pragma once

struct BattleContext;
struct Vitals;

int opening_hp_bar_width(const Vitals& hero);

// It also moves the HP bars and ages the caption, on which the attack queue may be waiting.
void draw_party_status(BattleContext& battle);
