/*
 * Turns a level and stage into the orders its customers will bring, from a table of short letter
 * codes. A row found by level and stage goes to Apply, which expands each letter through Picture
 * into a file name for the player's kitchen levels and counts the dishes of each customer.
 * Pictures come out as one flat list, so the dish counts are what divide it among customers and
 * the two must stay in step. Bad rows are mended and reported rather than refused. DishKeyOf goes
 * the other way, from a picture to the key under which a dish is served.
 */
#include "game/restaurants/burger/BurgerOrderTable.h"

#include <algorithm>
#include <climits>

#include "game/app/Text.h"
#include "game/restaurants/common/OrderRow.h"
#include "game/restaurants/common/StageSetup.h"

namespace {

// The columns are level, stage, customers, seconds and orders. Each word is one customer and each
// letter one dish, so "TJ" is a tomato burger with juice. The words before "+" or "/" must match
// the customer count. Rows with 0 seconds end in "+" and three spare orders; timed rows have none,
// or a "/" with a few more letters. When adding an order, raise the customer count too.
const std::vector<BurgerStageRow> kRows = {
    {1, 1, 10, 0, "BJ J B BJ BB J B BJ BB JJ + BB J BB"},
    {1, 2, 9, 0, "J B BJ BB JJ B BJ J B + BB JB B"},
    {1, 3, 10, 0, "BB B J BJ B BJ BJ BJ B J + BB J BB"},
    {2, 1, 12, 0, "BJ B J BJ BJ JJ BB BB JB B BJ BJ + JB J BB"},
    {2, 2, 11, 0, "BJ BB B BJ JJ B BJ B B JJ B + BJ BJ B"},
    {2, 3, 12, 0, "BB J B BJ B JJ BB BJ B B JB J + BB B JB"},
    {3, 1, 12, 0, "T B BJ B TJ BB T BJ BJ B TJ B + JT J BT"},
    {3, 2, 12, 0, "BJ BT B BB JJ T BJ B B TJ B TJ + JT JB B"},
    {3, 3, 11, 0, "JJ TJ JJ J BJ BJ JJ TB TJ BJ TJ + TB J BT"},
    {4, 1, 14, 0, "BJ T BJ TT JJ BT TJ BB TJ TJ B TJ B TT + JT J TB"},
    {4, 2, 15, 50, "JB BT TJ BB TJ B TJ B TT BJ TJ BJ T BJ TT"},
    {4, 3, 14, 0, "BB TJ B TJ B TT JJ TJ BJ B BT BJ B TT + BB J BB"},
    {5, 1, 15, 60, "TJ B TB TJ TJ T TTB JB JT BB J JT BT JJ JBT / J"},
    {5, 2, 17, 0, "JJ TJ TT B TBJ BJ TB BJ TJ TB TJ BB BJ BT T JJ T + JT J TB"},
    {5, 3, 16, 0, "BT BT B JJ J BB TT BT TJ T TJ TT J JB TT J + BT T TB"},
    {6, 1, 17, 78, "JTT BT J TJJ BT TJ TTJ JT TT TJ BJT TJ BT BJJ BTJ TJJ TTJ"},
    {6, 2, 18, 0, "BBJ TJ T TT TJ BJJ BBT TJ T TTJ BB TJ BTT JJ JJJ TT TJ J + JT J TB"},
    {6, 3, 19, 0, "J TTJ BB TJ TTB TT B TJ TJ BJJ TTB BJ TT TJJ TT B TJ BTT TT + BJ BJ B"},
    {7, 1, 17, 0, "TJJ LJ L TL TJ BJJ LJJ TJ J TLJ BB TJ LLJ TJ JJJ TL LJ + JL J TB"},
    {7, 2, 19, 75, "LJ BLJ TJ J JJJ LJ LLJ B LJ TLJ J BB J LJ TLJ BL BT J LT / L"},
    {7, 3, 20, 0, "LJ LLJ TJ L JJJ LJ TLJ T BL TJ J TL LJ TLJ TLJ L TT TT B TLJ + LJ TJ B"},
    {8, 1, 21, 0, "L TJ B TJJ TJ BT BJ TT BTJ L JJJ TLJ LJ TJ TL J LJ JJJ BLJ T L + JL J TB"},
    {8, 2, 23, 0, "BTJ LJ BT L LJ JJJ BLJ B TJ BL L TLJ LJJ TT L TLJ LJ TLJ L TLJ BL LJ T + LJ TJ B"},
    {8, 3, 25, 100, "BL L TLJ LJJ TT L TLJ LJ TJJ BTJ LJ BT L BL LJ TLJ TJJ TT L BTJ TLJ TL L BL J"},
    {9, 1, 25, 0, "TLJ BLJ LJ BT L BT LJ TLJ T BL J BL L TLJ LJJ J TLJ B TLJ TL BJ BTJ T LJ L + JL J TB"},
    {9, 2, 26, 100, "LJ BT L BL LJ TLJ TLJ TL BJ BTJ LJ L BT LJ BT TLJ L J BT L BT JJ LLJ TL L BJ"},
    {9, 3, 28, 0, "TL BT LJ BT L BL LJ TJ L BL J BL L TJ JJ J BB B JJJ TL LJ BTJ T LJ L LJ TJ LJ + LJ TJ B"},
    {10, 1, 26, 0,
     "BL L TLJ LJJ TT L BTJ LJ TLJ BTJ LJ BT L BL LJ TLJ LJJ TT L BTJ TLJ BT L BL J BB + JL J TB"},
    {10, 2, 28, 0,
     "LJ BT L BL LJ TLJ TLJ TL TJ BTJ LJ L TL LJ TL TLJ B J BT L BT JJ BLJ TL L BJ TLJ LJ + LJ TJ B"},
    {10, 3, 30, 100,
     "BL L TLJ LJJ TT T BTJ LJ TLJ BTJ LJ BT T BL BJ TLJ LJJ TT L BTJ TLJ BT L BL J LL BTJ TLJ TJ L"},
    {11, 1, 25, 0, "TL C TLJ JLC JT T BBT JJ CJT CJB TJ TC B TL TL CJT LJL JJ B TCB TJT LJ T CL B + LJ C LJ"},
    {11, 2, 32, 110,
     "TL C TLJ LCJ TT B BTJ CJ TCJ BTJ TC BT L TL CJ TLJ LJJ BT C BTJ TLJ TC L BL J CC BTJ TLJ CJ L TC LJ"},
    {11, 3, 28, 0,
     "BL C TTJ LLJ CJ T BTJ TC CTJ BTJ TC TJ LC CB CJ TLJ LJJ TC TLJ LCJ TJ CB LJ LB C BC LCJ TLJ + LJ TJ B"},
    {12, 1, 25, 0, "LC T BTJ LCJ TL J BTJ CJ TCJ BTJ TC BL L TC CJ TLJ LJJ TC C TCJ TLJ TC L BL J + CL J TB"},
    {12, 2, 20, 0, "TT J LLC BLJ CJ L BJ TC TJ BC CL B TC TL CJ TLJ LJJ TC TLJ TCJ + LJ T JB"},
    {12, 3, 22, 0, "BL C TLJ TLJ TT C CTJ CJ BTJ TCJ CJ BT L TL CJ LJ JJ TT C CTJ TLJ BT + LJ TJ B"},
    {13, 1, 22, 0, "BC CJ BT L TL CCJ CJ TLJ CTJ C TLJ TLJ TC C CJ LJ JJ CTJ C TT LCJ BL + JL J TB"},
    {13, 2, 24, 0, "BC CJ CJ L TL CCJ CJ TLJ TCJ C TLJ TLJ TC C CJ LJ JJ CTJ C LCJ BL BT BJ CJ + LJ TJ B"},
    {13, 3, 18, 75, "BC CJ BT L TL CJ CJ JJJ TJ C TLJ TLJ TC C CJ LJ JJ TCJ"},
    {14, 1, 25, 0, "BC CJ CJ L TL CCJ CJ TLJ TCJ C TLJ TLJ TC C CJ LJ JJ CTJ C LCJ BL BT BJ CJ J + CL J TB"},
    {14, 2, 24, 80, "TC C CJ LJ JJ CTJ C LCJ BL BT BJ CJ BC CJ CJ L TL CCJ CJ TLJ TCJ C TLJ TLJ"},
    {14, 3, 26, 0, "BJ CJ BC CJ JJ TC C LC BL BT BJ CJ BC CJ BT L TL CJ CJ TL TJ CJ TL L TL CJ + LJ TJ B"},
    {15, 1, 30, 0,
     "XJJ YJ BZ CJ YJ TC C YLJ XB BT JJJ CJ BC CJ BZ L LZ CJJ CJ TZ TJ YJ XZ L TL YJ CJ XJJ ZJ YJ + ZX J TB"},
    {15, 2, 32, 0,
     "XJJ YJ BZ CJ YJ TC C YLJ XB BT JJJ CJ BC CJ BZ L LZ CJJ CJ TZ TJ YJ XZ L TL YJ CJ XJJ ZJ YJ Y XB + JZ "
     "X JT"},
    {15, 3, 30, 0,
     "TYJ Z XC Y YZ TLJ ZJ XZ ZJ BCJ Z CJ XJ YZ BL TLJ CC CJ XZ ZJ BCJ Y TLJ ZJ BCJ Z XX ZX CJ TLJ + YZ J "
     "LB"},
    {16, 1, 30, 0,
     "BJ XJ BC CJ LZ LC T ZJ YJ BT JJ YJ BY CJ YJ TL YJ CJ CJ TZ TJ YJ XZ C L LZ BJ XJJ YLJ LX + YZ J LB"},
    {16, 2, 29, 110,
     "BXJ LZ BJ XJJ YZJ CC X ZJ YJ BT JJ YJ BZ CJ YJ LT YJ CJ LJ BZ BJ YJ YZ C L BT BC CJ LZ"},
    {16, 3, 28, 0,
     "BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ LJ JJ XJ C TLJ BL BT BX ZJ X JJJ TJ ZJ + YZ JL B"},
    {17, 1, 29, 110,
     "BXJ LZ BJ XJJ YZJ CC X ZJ YJ BT JJ YJ BZ CJ YJ LT YJ CJ LJ BZ BJ YJ YZ C L BT BC CJ LZ"},
    {17, 2, 30, 95,
     "BJ XJ BC CJ LZ LC T ZJ YJ BT JJ YJ BY CJ YJ TL YJ CJ CJ TZ TJ YJ XZ C L LZ BJ XJJ YLJ LX"},
    {17, 3, 28, 0,
     "BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ LJ JJ XJ C TLJ BL BT BX ZJ X JJJ TJ ZJ + YZ JL B"},
    {18, 1, 29, 110,
     "BXJ LZ BJ XJJ YZJ CC XJ ZJ YJ BT JJ YJ BZ CJ YJ LT YJ CJ LJ BZ BJ YJ YZ CJ LJ BT BC CJ LZ"},
    {18, 2, 30, 95,
     "JJJ XJJ JJJ CJ ZJ CJ TJ ZJ YJ TJ JJJ YJJ BYJ CJ YJ TL YJ CJ CJ TZ TJ YJ XZ C L LZ BJ XJJ YLJ LX"},
    {18, 3, 31, 0,
     "BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ LJ JJ XJ C TLJ BL BT BX ZJ X JJJ TJ ZJ ZC YY JJ + YZ JL "
     "B"},
    {19, 1, 31, 0,
     "BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ LJ JJ XJ C TLJ BL BT BX ZJ X JJJ TJ ZJ ZC YY JJ + YZ JL "
     "B"},
    {19, 2, 32, 110,
     "LJ JJ XJ C TLJ BL BT BX ZJ X JJJ TJ ZJ ZC YY BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ YJ YY"},
    {19, 3, 30, 0,
     "BL CJ BY L BZ BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ LJ JJ XJ C TLJ BL BT BX ZJ X JJJ TJ ZJ ZC YY + YZ JL B"},
    {20, 1, 32, 0,
     "ZJ JJ XJ C TZJ BL BT BX ZJ X JJJ TJ ZJ ZC YY BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ YJ ZZ + YZ "
     "J LB"},
    {20, 2, 30, 0,
     "ZJ JJ XJ C TZJ BL BT BX ZJ X JJJ TJ ZJ ZC YY BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ + YZ J LB"},
    {20, 3, 30, 95,
     "BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ ZJ JJ XJ C TZJ BL BT BX ZJ X JJJ TJ ZJ ZC YY"},
    {21, 1, 32, 95,
     "ZJ JJ XJ Y YJ BL BT BX ZJ X JJJ TJ ZJ ZC YY BZ CJ BY L BL CJ CJ LJ LJ C YJ LJ TC Z CJ YJ ZZ"},
    {21, 2, 32, 0,
     "ZJ JJ XJ C TZJ BL BT BX ZJ X JJJ TJ ZJ ZC YY BZ CJ BY L BL BCJ CJ BLJ TLJ C YJ TLJ TC Z CJ YJ ZZ + YZ "
     "J LB"},
    {21, 3, 30, 0,
     "ZJ ZC YY L BL ZCJ CJ BLJ TLJ C YJ ZLJ YC Z CJ ZJ JJ XJ Z TZJ ZL BT BX ZJ X XJJ TJ BZ XJ ZY + YZ J LB"},
    {22, 1, 35, 0,
     "ZJ YJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ XXJ ZJ YB "
     "+ YZ J LB"},
    {22, 2, 33, 110,
     "XJ BJ XJ J YJ BL BT BX ZJ X JJ TJ ZJ ZC YY BZ CJ BY Y BL CJ CJ LJ LJ C YJ LJ TC ZJ CJ YJ ZZ XX"},
    {22, 3, 33, 110,
     "XJ YJ XJ J YJ ZL ZX BX ZJ X JJ TJ ZJ ZC YY BZ CJ BY Y BL CJ CJ LJ XJ X YJ LJ TC ZJ CJ YJ ZZ XX / ZJYB"},
    {23, 1, 33, 0,
     "XJ YJ XJ J YJ ZL ZX BX ZJ X JJ TJ ZJ ZC YY BZ CJ BY Y BL CJ CJ LJ XJ X YJ LJ TC ZJ CJ YJ ZZ XX + YZ J "
     "LB"},
    {23, 2, 34, 110,
     "ZJ YJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ XXJ ZJ"},
    {23, 3, 32, 110,
     "ZJ YJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ"},
    {24, 1, 33, 0,
     "ZJ YJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ XXJ + YZ "
     "JL B"},
    {24, 2, 35, 0,
     "XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ ZJ YJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY YJ ZZ XXJ YJ XY "
     "+ JY ZJ L"},
    {24, 3, 35, 110,
     "ZJ YJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ XXJ ZJ BJ"},
    {25, 1, 35, 115,
     "Y ZJ ZL ZJ YJ XJ ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ XXJ ZJ "
     "JJJ"},
    {25, 2, 34, 0,
     "XXJ BJ XJ Y ZJ ZL ZT BX ZJ X JJJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ ZJ YJ + "
     "YZ JL B"},
    {25, 3, 35, 120,
     "X ZJJ XJ Y ZJ ZL ZT BX ZJ ZJ YJ TJ ZJ ZC YY XZ CJ BY Y XL CJ CJ LJ XJ X YJ LJ TC Z CJ YJ ZZ XXJ ZJ BJ"},
};

// This must equal the length of both lists in TimeExtraDishCounts, because Apply reserves this
// many places and then appends one of those lists whole.
constexpr int kTimeExtras = 12;
// An untimed row carries exactly this many words after its "+".
constexpr int kSpares = 3;
// The limit covers a stage's own customers and its extras together. That leaves 37 own customers
// on a timed stage (49 - 12) and 46 on an untimed one (49 - 3).
constexpr int kMaxCustomerNumber = 49;

// The twelve extra customers' runs, one per level band (G a glass of juice).
constexpr LevelBandRun kExtraRuns[3] = {
    {INT_MIN, 6, "BGTBBTGGTTGGBTGTTGBB"},
    {7, 10, "BGLBLTGGTLGGBTGTLGBL"},
    {INT_MIN, INT_MAX, "CGLBCTGGCLGGBCGTLGBC"},
};

}  // namespace

// The reference is to a constant table that lives as long as the program, so callers may keep it.
const std::vector<BurgerStageRow>& BurgerOrderTable::rows() {
    return kRows;
}

// The row is returned as a copy, and a level and stage outside the table give nullopt, which the
// caller has to check.
std::optional<BurgerStageRow> BurgerOrderTable::find(int level, int stage) {
    for (const BurgerStageRow& row : kRows)
        if (row.level == level && row.stage == stage) return row;
    return std::nullopt;
}

std::string BurgerOrderTable::Picture(char code, const BurgerPictureLevels& k) {
    // B, T, L and C are the plain and one-topping burgers, while X, Y and Z stand for the pairs
    // TL, TC and LC. With bun 2 and tomato 3, 'T' gives "thumb_burger2_tomato3.png". Pairs carry
    // the bun level only.
    switch (code) {
        case 'B':
            return Format("burger_thumb_%d.png", k.bun);
        // Both letters mean juice: the stage rows write J and the extra customers' runs write G.
        case 'J':
        case 'G':
            return Format("glass_thumb_%d.png", k.glass);
        case 'T':
            return Format("thumb_burger%d_tomato%d.png", k.bun, k.tomato);
        case 'L':
            return Format("thumb_burger%d_lettuce%d.png", k.bun, k.lettuce);
        case 'C':
            return Format("thumb_burger%d_cheese%d.png", k.bun, k.cheese);
        case 'X':
            return Format("thumb_burger%d_TL.png", k.bun);
        case 'Y':
            return Format("thumb_burger%d_TC.png", k.bun);
        case 'Z':
            return Format("thumb_burger%d_LC.png", k.bun);
        default:
            // The empty name marks an unknown letter; Apply looks for it and puts a plain burger
            // in its place.
            return {};
    }
}

std::string BurgerOrderTable::DishKeyOf(const std::string& picture) {
    struct Family {
        const char* format;
        bool two;
        const char* key;
    };
    // Each format must stay identical to the one in Picture, or that dish loses its key. The keys
    // in turn must match the names the kitchen gives its plates and the "Juice" it serves.
    static constexpr Family kFamilies[] = {
        {"burger_thumb_%d.png", false, "S_B"},        {"glass_thumb_%d.png", false, "Juice"},
        {"thumb_burger%d_tomato%d.png", true, "T_B"}, {"thumb_burger%d_lettuce%d.png", true, "L_B"},
        {"thumb_burger%d_cheese%d.png", true, "C_B"}, {"thumb_burger%d_TL.png", false, "TL_B"},
        {"thumb_burger%d_TC.png", false, "TC_B"},     {"thumb_burger%d_LC.png", false, "LC_B"},
    };
    // Names are rebuilt and compared instead of parsed. "thumb_burger2_lettuce3.png" is found in
    // the lettuce family at a = 2, b = 3 and returns "L_B". Families with one number run the inner
    // loop once. Only levels 1 to 3 are tried, so a fourth kitchen level would need wider loops
    // here, or its pictures would return an empty key.
    for (const Family& f : kFamilies)
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= (f.two ? 3 : 1); ++b)
                if ((f.two ? Format(f.format, a, b) : Format(f.format, a)) == picture) return f.key;
    return {};
}

std::vector<std::string> BurgerOrderTable::TimeOutExtraPictures(int level,
                                                                const BurgerPictureLevels& levels) {
    std::vector<std::string> out;
    // The last band spans every level, so the narrower ones stand before it. Each run is 20
    // letters long, one letter per dish and not per customer; TimeExtraDishCounts shares them out.
    AppendBandRun(out, kExtraRuns, level, [&levels](char c) { return Picture(c, levels); });
    return out;
}

std::vector<int> BurgerOrderTable::TimeExtraDishCounts(int level, int stage) {
    // This stage's counts add up to 21 dishes, against 20 for the usual list below, which is the
    // length of a run in kExtraRuns. Changing one count shifts the dishes of every customer after
    // it.
    if (level == 22 && stage == 3) return {2, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 2};
    return {2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2};
}

BurgerStageOrders BurgerOrderTable::Apply(const BurgerStageRow& row, bool timed,
                                          const BurgerPictureLevels& levels) {
    BurgerStageOrders out;
    // The seconds are copied from the row even when they disagree with the timed flag; the two
    // checks below only report it.
    out.seconds = row.seconds;
    // the stage goal table decides whether the stage is timed
    if (timed && row.seconds <= 0) out.problems.push_back("a timed stage without seconds");
    if (!timed && row.seconds > 0) out.problems.push_back("seconds on a customer stage");
    // The words before the separator belong to the row's own customers, and those behind it to
    // whoever comes after them.
    const OrderWords words = SplitOrderRow(row.orders);
    const std::vector<std::string>& orders = words.own;
    const std::vector<std::string>& after = words.after;
    // The row's customer count wins over the number of words. With 10 customers and 9 words the
    // tenth gets a plain burger, and with 11 words the last is ignored.
    if (static_cast<int>(orders.size()) != row.customers)
        out.problems.push_back(
            Format("%d orders for %d customers", static_cast<int>(orders.size()), row.customers));

    const int extras = timed ? kTimeExtras : kSpares;
    // The cap leaves room for the extras. The largest row has 35 customers, under both limits, so
    // it acts only if the table grows.
    out.customers = std::min(row.customers, kMaxCustomerNumber - extras);
    if (out.customers != row.customers) out.problems.push_back("more customers than the scene holds");

    for (int m = 0; m < out.customers; ++m) {
        // "BJ J B" becomes the counts 2, 1, 1 and the pictures burger, glass, glass, burger.
        const std::string order = m < static_cast<int>(orders.size()) ? orders[m] : "B";
        // A customer holds one to three dishes, so letters past the third are dropped. An empty
        // word still counts as one dish: order[0] is then the string's terminator, which names no
        // picture and is mended to a plain burger below.
        out.dishCounts.push_back(std::clamp(static_cast<int>(order.size()), 1, 3));
        for (int j = 0; j < out.dishCounts.back(); ++j)
            out.pictures.push_back(Picture(order[j], levels));
    }
    // On a timed stage the trailing letters add pictures right behind the own orders, without
    // counts of their own. The twelve extras add only their counts here, as their pictures come
    // from TimeOutExtraPictures.
    if (timed) {
        for (const std::string& w : after)
            for (char c : w)
                out.pictures.push_back(Picture(c, levels));
        for (int d : TimeExtraDishCounts(row.level, row.stage))
            out.dishCounts.push_back(d);
    } else {
        // Three spares are always added, so an untimed stage ends with customers + 3 counts. A
        // missing word becomes a plain burger and a fourth is left out, and either case is
        // reported below.
        for (int i = 0; i < kSpares; ++i) {
            const std::string order = i < static_cast<int>(after.size()) ? after[i] : "B";
            out.dishCounts.push_back(std::clamp(static_cast<int>(order.size()), 1, 3));
            for (int j = 0; j < out.dishCounts.back(); ++j)
                out.pictures.push_back(Picture(order[j], levels));
        }
        if (after.size() != kSpares) out.problems.push_back("the spares' orders are not three");
    }

    // Unknown letters are replaced in place rather than removed, since taking one out would shift
    // the dishes of every later customer against dishCounts. Each one adds its own problem line.
    for (std::string& p : out.pictures)
        if (p.empty()) {
            out.problems.push_back("an order letter names no dish");
            p = Picture('B', levels);
        }
    return out;
}

void BurgerOrderTable::CheckQueue(const std::vector<int>& dishCounts, std::vector<std::string>& queue,
                                  const BurgerPictureLevels& levels, std::vector<std::string>& problems) {
    // The dish counts are only read, while the queue and the problem list may be changed. The
    // plain burger passed along is the same picture Apply uses for a letter it doesn't know.
    CoverDishCounts(dishCounts, queue, Picture('B', levels), problems);
}
