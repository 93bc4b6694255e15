// The built-in commands of the script language: which id goes with which name.
#pragma once

#include <array>
#include <string_view>

// One more than the highest id. The last row of the table starts at 490, so mouseclick is 492 and
// the count is 493. An id is nothing but a position in the table: taking out an entry, or putting
// one in the middle, would renumber all that follow. A retired command therefore leaves an empty
// name behind, and a new one takes a gap or goes at the end with this count raised. Surplus names
// do not compile, but a count that is too high does, and leaves empty names at the end.
constexpr int command_id_count = 493;

// An id with an empty name is unused.
// clang-format off
inline constexpr std::array<std::string_view, command_id_count> command_names = {
    /*   0 */ "noop", "wait", "waitforall", "waitforhero", "waitfornpc",
    /*   5 */ "suspendnpcs", "suspendplayer", "resumenpcs", "resumeplayer", "waitforkey",
    /*  10 */ "walkhero", "showtextbox", "checktag", "settag", "",
    /*  15 */ "usedoor", "fightformation", "getitem", "deleteitem", "leader",
    /*  20 */ "getmoney", "losemoney", "paymoney", "unequip", "forceequip",
    /*  25 */ "setheroframe", "setnpcframe", "suspendoverlay", "playsong", "stopsong",
    /*  30 */ "keyval", "rankincaterpillar", "showbackdrop", "showmap", "dismountvehicle",
    /*  35 */ "usenpc", "", "useshop", "camerafollowshero", "camerafollowsnpc",
    /*  40 */ "pancamera", "focuscamera", "waitforcamera", "herox", "heroy",
    /*  45 */ "npcx", "npcy", "suspendobstruction", "resumeobstruction", "suspendherowalls",
    /*  50 */ "suspendnpcwalls", "resumeherowalls", "walknpc", "setherodirection", "setnpcdirection",
    /*  55 */ "getdefaultweapon", "setdefaultweapon", "suspendcatapillar", "resumecatapillar",
              "waitfortextbox",
    /*  60 */ "equipwhere", "teleporttomap", "suspendrandomenemys", "resumerandomenemys", "getherostat",
    /*  65 */ "resumeoverlay", "addhero", "deletehero", "swapouthero", "swapinhero",
    /*  70 */ "roominactiveparty", "lockhero", "unlockhero", "gameover", "setdeathscript",
    /*  75 */ "fadescreenout", "fadescreenin", "showvalue", "alternpc", "shownovalue",
    /*  80 */ "currentmap", "setherospeed", "inventory", "setherostat", "suspendboxadvance",
    /*  85 */ "resumeboxadvance", "advancetextbox", "setheroposition", "setnpcposition", "swapbyposition",
    /*  90 */ "findhero", "checkequipment", "daysofplay", "hoursofplay", "minutesofplay",
    /*  95 */ "resumenpcwalls", "setheroz", "readmapblock", "writemapblock", "readpassblock",
    /* 100 */ "writepassblock", "npcdirection", "herodirection", "resetpalette", "tweakpalette",
    /* 105 */ "readcolor", "writecolor", "updatepalette", "seedrandom", "greyscalepalette",
    /* 110 */ "setheropicture", "setheropalette", "getheropicture", "getheropalette", "readglobal",
    /* 115 */ "writeglobal", "heroiswalking", "npcisstill", "suspendcaterpillar", "resumecaterpillar",
    /* 120 */ "npcreference", "npcatspot", "getnpcid", "npccopycount", "changenpcid",
    /* 125 */ "createnpc", "destroynpc", "teachspell", "forgetspell", "readspell",
    /* 130 */ "writespell", "knowsspell", "canlearnspell", "herobyslot", "herobyrank",
    /* 135 */ "puthero", "putnpc", "putcamera", "heropixelx", "heropixely",
    /* 140 */ "npcpixelx", "npcpixely", "camerapixelx", "camerapixely", "loadtileset",
    /* 145 */ "pickhero", "renameherobyslot", "readgeneral", "writegeneral", "",
    /* 150 */ "statusscreen", "showminimap", "spellsmenu", "itemsmenu", "equipmenu",
    /* 155 */ "pickslotandsave", "", "ordermenu", "teammenu", "initmouse",
    /* 160 */ "mousepixelx", "mousepixely", "mousebutton", "putmouse", "mouseregion",
    /* 165 */ "npcatpixel", "saveinslot", "lastsaveslot", "suspendrandomenemies", "resumerandomenemies",
    /* 170 */ "savemenu", "saveslotused", "importglobals", "exportglobals", "loadfromslot",
    /* 175 */ "deletesave", "runscriptbyid", "npciswalking", "readgmap", "writegmap",
    /* 180 */ "mapwidth", "mapheight", "readnpc", "setherolevel", "giveexperience",
    /* 185 */ "herolevelled", "spellslearnt", "getmusicvolume", "setmusicvolume", "formationsongraw",
    /* 190 */ "setformationsong", "heroframe", "npcframe", "npcextra", "setnpcextra",
    /* 195 */ "remapsound", "unremapsound", "playsound", "pausesound", "stopsound",
    /* 200 */ "systemhour", "systemminute", "systemsecond", "currentsong", "getheroname",
    /* 205 */ "setheroname", "getitemname", "getmapname", "getattackname", "getglobalstring",
    /* 210 */ "showstring", "clearstring", "appendascii", "appendnumber", "copystring",
    /* 215 */ "concatenatestrings", "stringlength", "deletechar", "replacechar", "asciifromstring",
    /* 220 */ "positionstring", "setstringbit", "getstringbit", "stringcolor", "stringx",
    /* 225 */ "stringy", "systemday", "systemmonth", "systemyear", "stringcompare",
    /* 230 */ "readenemydata", "writeenemydata", "trace", "getsongname", "loadmenu",
    /* 235 */ "keyispressed", "soundisplaying", "soundslots", "searchstring", "trimstring",
    /* 240 */ "stringfromtextbox", "expandstring", "joystickbutton", "joystickaxis", "waitforscancode",
    /* 245 */ "savemapstate", "loadmapstate", "resetmapstate", "deletemapstate", "partymoney",
    /* 250 */ "setmoney", "setstringfromtable", "appendstringfromtable", "settileanimationoffset",
              "gettileanimationoffset",
    /* 255 */ "animationstarttile", "suspendmapmusic", "resumemapmusic", "checkherowall", "checknpcwall",
    /* 260 */ "settimer", "stoptimer", "readtimer", "getcolor", "setcolor",
    /* 265 */ "rgb", "extractcolor", "mainmenu", "loadpalette", "totalexperience",
    /* 270 */ "experiencetolevel", "experiencetonextlevel", "setexperience", "milliseconds", "openmenu",
    /* 275 */ "readmenuint", "writemenuint", "readmenuitemint", "writemenuitemint", "createmenu",
    /* 280 */ "closemenu", "topmenu", "bringmenuforward", "addmenuitem", "deletemenuitem",
    /* 285 */ "getmenuitemcaption", "setmenuitemcaption", "getlevelmp", "setlevelmp", "bottommenu",
    /* 290 */ "previousmenu", "nextmenu", "menuitembyslot", "previousmenuitem", "nextmenuitem",
    /* 295 */ "selectedmenuitem", "selectmenuitem", "parentmenu", "getmenuid", "swapmenuitems",
    /* 300 */ "findmenuitemcaption", "findmenuid", "menuisopen", "menuitemslot", "outsidebattlecure",
    /* 305 */ "changetileset", "layertileset", "getformationsong", "addenemytoformation",
              "findenemyinformation",
    /* 310 */ "deleteenemyfromformation", "formationslotenemy", "formationslotx", "formationsloty",
              "setformationbackground",
    /* 315 */ "getformationbackground", "lastformation", "randomformation", "formationsetfrequency",
              "formationprobability",
    /* 320 */ "currenttextbox", "getherospeed", "loadherosprite", "freesprite", "placesprite",
    /* 325 */ "setspritevisible", "setspritepalette", "replaceherosprite", "setspriteframe",
              "loadwalkaboutsprite",
    /* 330 */ "replacewalkaboutsprite", "loadweaponsprite", "replaceweaponsprite", "loadsmallenemysprite",
              "replacesmallenemysprite",
    /* 335 */ "loadmediumenemysprite", "replacemediumenemysprite", "loadlargeenemysprite",
              "replacelargeenemysprite", "loadattacksprite",
    /* 340 */ "replaceattacksprite", "loadbordersprite", "replacebordersprite", "loadportraitsprite",
              "replaceportraitsprite",
    /* 345 */ "clonesprite", "getspriteframe", "spriteframecount", "slicex", "slicey",
    /* 350 */ "setslicex", "setslicey", "slicewidth", "sliceheight", "sethorizalign",
    /* 355 */ "setvertalign", "sethorizanchor", "setvertanchor", "numberfromstring", "sliceissprite",
    /* 360 */ "spritelayer", "freeslice", "firstchild", "nextsibling", "createcontainer",
    /* 365 */ "setparent", "checkparentage", "slicescreenx", "slicescreeny", "sliceiscontainer",
    /* 370 */ "createrect", "sliceisrect", "setslicewidth", "setsliceheight", "getrectstyle",
    /* 375 */ "setrectstyle", "getrectfgcol", "setrectfgcol", "getrectbgcol", "setrectbgcol",
    /* 380 */ "getrectborder", "setrectborder", "getrecttrans", "setrecttrans", "slicecollidepoint",
    /* 385 */ "slicecollide", "slicecontains", "clampslice", "horizflipsprite", "vertflipsprite",
    /* 390 */ "spriteishorizflipped", "spriteisvertflipped", "settoppadding", "gettoppadding",
              "setleftpadding",
    /* 395 */ "getleftpadding", "setbottompadding", "getbottompadding", "setrightpadding", "getrightpadding",
    /* 400 */ "fillparent", "isfillingparent", "slicetofront", "slicetoback", "lastchild",
    /* 405 */ "ysortchildren", "setsortorder", "sortchildren", "previoussibling", "getsortorder",
    /* 410 */ "getsliceextra", "setsliceextra", "getspritetype", "getspritesetnumber", "getspritepalette",
    /* 415 */ "suspendtimers", "resumetimers", "setslicevisible", "getslicevisible", "sliceedgex",
    /* 420 */ "sliceedgey", "createtext", "setslicetext", "gettextcolor", "settextcolor",
    /* 425 */ "getwrap", "setwrap", "sliceistext", "gettextbg", "settextbg",
    /* 430 */ "getoutline", "setoutline", "usemenuitem", "sliceatpixel", "findcollidingslice",
    /* 435 */ "parentslice", "childcount", "lookupslice", "resetgame", "slicehandlevalid",
    /* 440 */ "itemidinslot", "setiteminslot", "itemcountinslot", "setitemcountinslot", "placespriteslice",
    /* 445 */ "learnlevelspells", "moveslicebelow", "movesliceabove", "childbyindex", "resetheropicture",
    /* 450 */ "resetheropalette", "setsliceclip", "getsliceclip", "creategrid", "sliceisgrid",
    /* 455 */ "setgridcolumns", "getgridcolumns", "setgridrows", "getgridrows", "showgridlines",
    /* 460 */ "gridlinesshown", "loadslicecollection", "setsliceedgex", "setsliceedgey", "getslicelookup",
    /* 465 */ "setslicelookup", "tracevalue", "outsidebattlecureid", "getattacknameid", "spellslearntid",
    /* 470 */ "resizetimers", "", "setnpcignoreswalls", "npcignoreswalls", "setnpcobstructs",
    /* 475 */ "npcobstructs", "setnpcusable", "npcusable", "setnpcmoves", "npcmoves",
    /* 480 */ "readzone", "writezone", "zoneatspot", "zonetilecount", "",
    /* 485 */ "", "", "", "", "",
    /* 490 */ "useitem", "useiteminslot", "mouseclick",
};
// clang-format on

// Never defined: the compiler names it when a command is misspelt.
void there_is_no_such_command();

// Compares the name with the table from id 0 upwards and returns the position of the first match:
// showtextbox fails against ids 0 to 10 and returns 11. The match is exact, so names are given in
// lower case without spaces, and with the table's own spelling. That matters where two spellings
// have separate ids: suspendcatapillar is 57 and suspendcaterpillar is 118, suspendrandomenemys is
// 62 and suspendrandomenemies is 168. Being consteval, the search runs in the compiler, so its
// length costs nothing at run time, but the name must be a compile-time constant.
consteval int command_id(std::string_view name) {
    for (int id = 0; id < command_id_count; ++id)
        if (command_names[id] == name)
            return id;
    // Reached only when all 493 entries have failed to match, as with showtextbx. A constant
    // evaluation may not call a function that is not constexpr, so the build stops at the place
    // where the wrong name was written. A name that is found returns earlier and does not touch
    // this call, which is why the function can stay without a body and the program still links.
    // Making it constexpr or removing the call would let a misspelt name through as -1.
    there_is_no_such_command();
    // No caller receives this value, since evaluation has already failed on the line above. It
    // gives the function a return on its last path, which compilers otherwise tend to warn about.
    return -1;
}

// A parameter that takes a command's name, and holds its id by the time the program runs.
struct CommandName {
    // Left implicit so that a plain literal can be passed where a CommandName is expected: an
    // argument of "wait" arrives as id 1. The parameter is a const char* for the same reason. A
    // literal turns into a pointer by a built-in conversion, which leaves room for the single
    // user-defined conversion that C++ allows in an implicit chain; with a std::string_view
    // parameter there would be two, and the call would not compile. Because the constructor is
    // consteval, a name put together at run time is rejected, and a misspelt one fails in
    // command_id.
    consteval CommandName(const char* name) : id(command_id(name)) {}

    // Starts out as a valid index into command_names, from 0 to 492, because a failed search does
    // not compile. The name can thus be looked up again, for a log line say, without a range
    // check, as long as nothing assigns to the field. There is no default constructor, so an
    // object without a command cannot be made. Copying one at run time is an ordinary copy of an
    // int and does not repeat the search.
    int id;
};
