/*
 * Turns a stage's row of letter codes into dish counts and order pictures, and turns an order
 * picture back into the dish key used in serving. find picks the row, Apply expands it,
 * AppendExtraRun adds the extras' pictures on a timed stage, and CheckQueue covers a queue that is
 * still short. That order matters because customers and pictures are matched by position alone:
 * each customer takes the next pictures, as many as its dish count. The functions keep no state
 * between calls; faulty rows are mended and listed in problems instead of being refused.
 */
#include "game/restaurants/steak/SteakOrderTable.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "game/app/Text.h"
#include "game/restaurants/common/StageSetup.h"

namespace {

// Each blank-separated word is one customer's order, one letter per dish. Row 1-1 has ten words
// for ten customers: the first, SG, wants a steak and a cola, the second just a steak. The word
// count must equal the customers field and a word may have at most three letters. A row with
// seconds has no spares; a row without has exactly three. Where a long string is split over two
// literals, the blank at the seam keeps the last and first words apart.
const std::vector<SteakStageRow> kRows = {
    {1, 1, 10, 0, "SG S S SG S G GG S SG G", "SG SS G", ""},
    {1, 2, 9, 0, "SG S SG S G SG SG S SG", "SG SS G", ""},
    {1, 3, 10, 0, "SG S SG G SS S SG S G S", "SG SS G", ""},
    {2, 1, 11, 0, "SG S SG S SG S SG S GG S SS", "SG SS G", ""},
    {2, 2, 10, 0, "SG S SG G S S SG S SG SG", "SG SS G", ""},
    {2, 3, 9, 0, "GG S SG S S SG SG SG S", "SG SS G", ""},
    {3, 1, 10, 0, "LS GG SG L SL LG L SG G L", "LG LS G", ""},
    {3, 2, 11, 0, "GL G LG G S G LL G SG GL GL", "SG SS G", ""},
    {3, 3, 10, 0, "L LG LG S SG L LL S GG SL", "SG SS G", ""},
    {4, 1, 13, 0, "LS SG LS SS LL SG L SL G LG L LG SS", "LG SS L", ""},
    {4, 2, 13, 50, "SL L GG SG LG L LL L SL G LG SS S", "", ""},
    {4, 3, 13, 0, "G S LG S LG G LG L GG L LG G SS", "LG SS L", ""},
    {5, 1, 14, 48, "SLG S SG SS SG S SLG L SG S SL SSG LG SG", "", ""},
    {5, 2, 15, 0, "SLG S LG SLG SG SG L LLG L LG SG SG SLG L SG", "LG SL G", ""},
    {5, 3, 14, 0, "LG L LGG LG SS G SLG L SG S SL SSG G SG", "LG SS L", ""},
    {6, 1, 15, 0, "SLG S LG LG SG SG LL LLG L LG SG LG SSG SG LG", "LG SL G", ""},
    {6, 2, 15, 0, "LG S LGG LG SS LG LLG LL SG SS SL LGG LG SG SG", "LG SL G", ""},
    {6, 3, 14, 0, "SLG GG LG LGG SG GG LL LLG LG LG SSG LG SG LG", "LG SS L", ""},
    {7, 1, 17, 0, "CL C LGG CC SL LG LLG SC CG SC LL CSG C SG G C LLG", "CG SL G", ""},
    {7, 2, 15, 0, "LG C LGG GG SL LG SC C SG SC L LG SG G LC", "LC SL G", ""},
    {7, 3, 18, 0, "SG LG LGG SC SGG SC SL SCG C SG LL C SSL LC S LGG GG C", "CS LS G", ""},
    {8, 1, 18, 0, "SG LG SC SC SL SG SGG C LG C GGG CGG CG C LGG GG CC LG", "CS LS G", ""},
    {8, 2, 18, 0, "LG C LGG GG SG SC LLG SG SC LG LLG CC SS CG SG L CG CCG", "CS LS G", ""},
    {8, 3, 21, 70, "GG CS CSG SS LG L S LG S LL SL S LC SG C SL SG LG S CG CC", "", ""},
    {9, 1, 23, 65, "GG C LG C LGG CG LC G SC L SCG LC C SG C LC SC G SS L CG SS LC", "", ""},
    {9, 2, 22, 70, "CC SS LL SC LGG LG LL SG SC LL SCG S CGG SG LG LC SG G SS LG LCG LG", "", ""},
    {9, 3, 23, 0, "GG SC LG CC LGG LG LG CG SC SS SCG L LLG SG CG LC SS LG SS LGG CG CC LLG", "CS LS G", ""},
    {10, 1, 26, 0, "PP CS LP PG PGG PG LP PG SP L SCS G LLP GS GL PL C PL GS LL GP GP GL PSS CC G", "CP LS G",
     ""},
    {10, 2, 26, 0, "PG SC LP SS LGG PG LP PG S SP SCG CG LPG LG P LC LP LG SS LGG C LC LP SS CC L", "CP LS G",
     ""},
    {10, 3, 24, 80, "PG SC L SSG LCG PG LP PG SC G SCG CG LPG SL LG LC PG LPG SS PGG GG P LG P", "", ""},
    {11, 1, 27, 0, "PG G LP SSG LCG PG LP G SC SSG S GC GPL GS G GL GS PL LS CL GC PL CL PS LC C PL",
     "LC PL S", "G"},
    {11, 2, 25, 80, "PP CC LP SG LGG GG LG PG GG L GGG CC LPG SG G SGG LPG GG CG CP C CC LP S CL", "", ""},
    {11, 3, 24, 0, "PG L LP SS LGG PG P P SP P CPG CG LPG SG PCG C SP LG SP CGG PG CC LP SL", "CP LS G", ""},
    {12, 1, 25, 0, "PG G LP SS LGG PG SC LCG CP CG SCG CG LP CG S LP SP LG SP SGG PG CC LPG S CC", "CP LS G",
     ""},
    {12, 2, 28, 0, "S PG CP GGG CC PG LPG LG LC C SCG PG LPG SG LGG GGG SP LPG SS C GG GP GC PS GP G GC PS",
     "CC PL S", "G"},
    {12, 3, 29, 85, "LL C LP SS CC PG P PG SC G SGG P LGG SG PG GG S LG SS LCG S CC LP P LG P CP C PG", "",
     ""},
    {13, 1, 28, 110,
     "K LP LP SKG PP PG KG CPG SC KG CGG KG LPG SG LKG GGG K LK SS SKG CK G CL PS KPG G KLP GP", "", "K"},
    {13, 2, 26, 0, "PG K LP SLG PK CP SK LPG SP K SPG KG LPG KG SP GGG SP K PG K PKG CC P SK PGG PK",
     "CP LS G", ""},
    {13, 3, 25, 80, "KG K LP SS PP PK SG LPG KK SC K GG LP G KG GGG PG KG SG LP K PG GG SK PG", "", ""},
    {14, 1, 24, 0, "LPG K LP SK G PG K LCG SC K SGG KG PKG SLG GGG PG K KG SK K KGG CK SK CPG", "CP LK G",
     ""},
    {14, 2, 24, 85, "PG K LP C CC PG K LPG SC K PKG L LL SG LP SK LG K LL P PG KGG PG LK", "", ""},
    {14, 3, 26, 0, "KG P SL KGG P PG K CPG KP K GCK KS KG CG L PPK LG GG SP L CS KK KG CC LP SK", "PG PK C",
     "PLKG"},
    {15, 1, 26, 95, "GG K CG SKG CC PG K LP SC K CKG SK LKG KG L PGG PG LG LK C KG CC P PG KK SL", "", ""},
    {15, 2, 26, 0, "PG K PG SGG P CKG LK SC K PGG LP CG PP KG GGG KK SP PG SK S CC LP SK PGG LL C", "CP LK G",
     ""},
    {15, 3, 26, 0, "KK C LP SK CC PG K GG SC K SCG KG LP SP P S LP CC LP KK PK PG K SS C P", "CP LK G", ""},
    {16, 1, 27, 0, "LL S LP SGG P SPG LP SC K PGG K CG P KG GGG KK P PG SP LP CC LP SK PGG PG C K", "CP LK G",
     ""},
    {16, 2, 28, 100, "SC K LP SK CC PG SK GG SC K SGG KG LP SP P S LP CC SLG KK PG CC KG SS SC P PC L", "",
     ""},
    {16, 3, 28, 0, "PG SK G SC KG SCG KG LP SP P SKG SG LP CC LP L PG KG S SCG C CP SP K CK SK LPG P",
     "CP LK G", ""},
    {17, 1, 29, 0, "PG SK G SC KG SCG KG LP SP P SKG SG LP CC LC L PG KG S SKG C CC SK K PG SK CKG PK K",
     "CP LK G", ""},
    {17, 2, 29, 100, "LP SK G SC KG SCG KG LP SP PK SKG SG LP CGG LP K PG KG S SC C CP SP PK PG SK SC PK K",
     "", ""},
    {17, 3, 29, 100, "LC SK K SK CG SCG KG LP SK PK SKG SG LP CCG LP K PG KG P PG C GC PS PP KP GS KP GP K",
     "", "S"},
    {18, 1, 29, 95, "LP SK S SK CG SCG KG P KG PK SKG S LP CGG LP K CG KG P PG G KG PG PK PG SK C PK PG", "",
     ""},
    {18, 2, 30, 95, "S LP CGG LP K PG KG P PG G PG SC PK PG SK C PK CP LC SK S SK KG SCG KG P SK PK SKG P",
     "", ""},
    {18, 3, 31, 0, "S LP LCG LP K PG KG P PG G CP SC PK PG SK C PK PG LP SK S SK KG SCG KG P KG PK SKG P K",
     "CP LK G", ""},
    {19, 1, 31, 0, "S LP CC LP K PG KG P CP GG CP SP PK PG SK C PK CP LP SK S SK KG SC KG P SK PK SK C KG",
     "CP LK G", ""},
    {19, 2, 32, 100, "K LP CC LP K PG KG P K GG CP SP PK PG SK C P CP LP SK S SK KG SC KG P SK PK S P KG CP",
     "", ""},
    {19, 3, 30, 0, "K CP CC LP K PG KG P PK GG CP SP PK PG SK C P CKG LP SK S SK KG SC KG CG SK PK SG L",
     "CP LK G", ""},
    {20, 1, 32, 0,
     "K CP CC LP K PG KG P PK GG PG SPG PK PG SK CK PK CKG LP SK PG SK KG CG KG CG SK PK SG SL K P",
     "CP LK G", ""},
    {20, 2, 32, 0, "CP K CKG LP SK P CG SK P SG SLG K PG K CP CKG LP K PG KG P PK GG KG P P KC CLP G KP GK G",
     "PC PL K", "G"},
    {20, 3, 30, 100,
     "CP K CKG LP SK P CKG SK PK SG SLG K PG P CP CCG LP K PG KG P PK GG KG S PK CCG LPG KG PG", "", ""},
    {21, 1, 32, 105, "SK P CG S PK SG PK CC LP KG P PK GG KG S PG K CK LP SK P KG PG CP CC PP SK K LL C CK G",
     "", ""},
    {21, 2, 32, 0,
     "SK P CG S PK SG PKG CC CL PK G PP KG GCK G SP G KK GL PPK G PK GP GC K CP PS K KLK G CC K", "GC PL K",
     "G"},
    {21, 3, 33, 0,
     "SK P LG LKG PK SG PKG CC LP KG CP PK GG CKG S CP K CK LP PKG P KG PG CK C PP SK P SK L CK G P",
     "CP LK G", ""},
    {22, 1, 35, 0,
     "SK P CG LKG PK SG PKG CC LP KG PG PK GG CPG GG PG PK KG LP PKG P KG PG PG C PP SK K PKG LK CK SPG P KG "
     "PG",
     "CP LK G", ""},
    {22, 2, 33, 100,
     "SK KG CG K P SG PK CC P KG CP PK G CPG GG PG CK G CP SK P KG PG CP P PP SK K SK L CK S G", "", ""},
    {22, 3, 35, 0,
     "CC P KG C PK PKG LK KC SPG CP PK G CKG SK KG C LK PK SG PK CC SPG G SK K LL PK SG PKG PG P K LP L KG",
     "CP LK G", ""},
    {23, 1, 33, 110,
     "CC L KG C PK PKG LK CK SPG CP PK G CKG SK KG KG LKG PK SG PK CC LPG G SK K LL PK SG PKG PG LK LP KK",
     "", ""},
    {23, 2, 34, 115,
     "CC L KG C PK PKG LK CK SPG CP PK G CKG SK KG KG LKG PK SG PK CC SPG G SK K LL PK SG PKG PG LK LP SL G",
     "", ""},
    {23, 3, 34, 105,
     "KG P CC C PK SK LK CK SPG CP PK G PKG SG KK KG LL P SG K CC KG PG S K LL PK SG PK PG LK LP SL LG", "",
     ""},
    {24, 1, 33, 0,
     "PK PG LK LP SL LG LL P SG CP PK G CKG CC P KG C PK KG SG KK KG CP CK SPG CP PK KG PG SC KG PG G",
     "CP LK G", ""},
    {24, 2, 35, 0,
     "SPG CP PK KG LK G KG CC P KG C PK LK LP SL LG LL K PG PP SG CK G CP G PG C K SK LL SGG PK PG C P",
     "CP LK G", ""},
    {24, 3, 34, 105,
     "LL P PK SGG LK G KG CC P KG C PK LK LP SL LG PG K PG PP SG CK G CP G PG P K KS CC SGG SPG PK CP", "",
     ""},
    {25, 1, 35, 115,
     "PG K PK SGG LK G KG CC P KG C PK LK LP SL LG LL K PG PP SG CK G CP G PG C K SK LL SGG SKG PK CK PG", "",
     ""},
    {25, 2, 34, 0,
     "K KS LL SGG SPG PK CP PG PK LK LP SL LG LL K PG K PK SGG LK SGG PK CP SPG PK PK CK CP K SK SGG KKG KK "
     "SG",
     "CP LK G", ""},
    {25, 3, 35, 110,
     "K SK LL SGG SPG PK CP PG PK LK LP SL LG LC K PG K PK SGG LK SGG PK CP SPG PK PK CK CP K SK SGG KKG KK "
     "SG C",
     "", ""},
};

// The twelve extra customers' dish counts and runs, one run per level band.
constexpr int kExtraDishes[SteakOrderTable::kTimeExtras] = {2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2};
// Each run has twenty letters, the sum of kExtraDishes (four times 2+1+2). The first run uses just
// S, G and L; the second adds C, the third P and the last K, in step with the levels at which
// those toppings open. The last band spans every level and overlaps the others: it is the fallback
// outside 4 to 12, in practice from level 13, since no row below level 4 is timed.
constexpr LevelBandRun kExtraRuns[4] = {
    {4, 6, "SGLGGSSGSLLLSGGLGSSG"},
    {7, 9, "CLCGGSCLSLCLSGGLGSCG"},
    {10, 12, "CPCGGSCGSLCLSGGPGSCG"},
    {INT_MIN, INT_MAX, "CKPGGSCGSLCLSKGLGSPG"},
};

// Splits on white space, so doubled blanks or an empty string produce no empty words. The text
// must not be null, which is why rows without spares hold "".
std::vector<std::string> Words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}  // namespace

// The reference is to the constant table itself and stays valid while the program runs.
const std::vector<SteakStageRow>& SteakOrderTable::rows() {
    return kRows;
}

// A plain scan, so rows need not be sorted; if a level and stage stood twice, the first would win.
// The result is a copy whose text pointers still refer to the table's literals. A pair outside the
// table, such as level 26, gives nullopt.
std::optional<SteakStageRow> SteakOrderTable::find(int level, int stage) {
    for (const SteakStageRow& row : kRows)
        if (row.level == level && row.stage == stage) return row;
    return std::nullopt;
}

// Most names join two levels: code L with steak 2 and lime 3 gives steak_thumb2_lime_3.png. S
// depends on the steak level alone and G on the glass level alone. The empty result for an unknown
// letter is what Apply looks for when it mends a row.
std::string SteakOrderTable::Picture(char code, const SteakPictureLevels& k) {
    switch (code) {
        case 'S':
            return Format("steak_thumb_%d.png", k.steak);
        case 'G':
            return Format("steak_glass_thumb_%d.png", k.glass);
        case 'L':
            return Format("steak_thumb%d_lime_%d.png", k.steak, k.lime);
        case 'C':
            return Format("steak_thumb%d_cabbage_%d.png", k.steak, k.cabbage);
        case 'P':
            return Format("steak_thumb%d_pesto%d.png", k.steak, k.pesto);
        case 'K':
            return Format("steak_thumb%d_sauce%d.png", k.steak, k.sauce);
        default:
            return {};
    }
}

// Works backwards by building candidate names and comparing, so a change of naming in Picture is
// followed here by itself. The keys must equal the names SteakPlay.cpp gives to plates and the
// "Juice" it serves.
std::string SteakOrderTable::DishKeyOf(const std::string& picture) {
    static constexpr struct {
        char code;
        const char* key;
    } kDishes[] = {{'S', "S_S"}, {'G', "Juice"}, {'L', "L_S"}, {'C', "C_S"}, {'P', "LP_S"}, {'K', "CP_S"}};
    // Here a stands for the steak or glass level and b for the topping level. For
    // steak_thumb2_cabbage_3.png the match comes at code C, a 2, b 3, and returns C_S. Levels run
    // from 1 to 3; a picture drawn at level 4 would match nothing and return an empty key, so a
    // further upgrade step means wider loops.
    for (const auto& dish : kDishes)
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                if (Picture(dish.code, {a, a, b, b, b, b}) == picture) return dish.key;
    return {};
}

// Adds pictures alone; the matching dish counts were already put in by Apply. It belongs after the
// row's own pictures and surplus, because the extras are served last.
void SteakOrderTable::AppendExtraRun(std::vector<std::string>& queue, int level,
                                     const SteakPictureLevels& levels) {
    AppendBandRun(queue, kExtraRuns, level, [&levels](char c) { return Picture(c, levels); });
}

// Goes through main customers, then spares or extras, then surplus, the order in which the
// pictures are taken. The caller's timed flag decides which branch runs, even when it disagrees
// with the row's seconds; the disagreement is just noted.
SteakStageOrders SteakOrderTable::Apply(const SteakStageRow& row, bool timed,
                                        const SteakPictureLevels& levels) {
    SteakStageOrders out;
    out.seconds = row.seconds;
    // the stage goal table decides whether the stage is timed
    if (timed && row.seconds <= 0) out.problems.push_back("a timed stage without seconds");
    if (!timed && row.seconds > 0) out.problems.push_back("seconds on a customer stage");
    const std::vector<std::string> orders = Words(row.orders);
    // A mismatch is reported but the customers field still rules: with 10 customers and 9 words
    // the tenth gets a plain steak, and with 11 words the last is dropped.
    if (static_cast<int>(orders.size()) != row.customers)
        out.problems.push_back(
            Format("%d orders for %d customers", static_cast<int>(orders.size()), row.customers));

    // The spares or extras come after the main customers in the same tables, so their places are
    // held back first: at most 49 - 12 = 37 main customers on a timed stage, 49 - 3 = 46
    // otherwise.
    const int reserve = timed ? kTimeExtras : kSpares;
    out.customers = std::clamp(row.customers, 0, kMaxCustomerNumber - reserve);
    if (out.customers != row.customers) out.problems.push_back("more customers than the scene holds");

    // Counts and pictures are added together to stay in step. SLG pushes a count of 3 and then the
    // pictures of S, L and G; a fourth letter would be cut off. An empty order becomes one plain
    // steak, so no customer has a count of zero.
    const auto take = [&](const std::string& order) {
        const std::string dishes = order.empty() ? "S" : order.substr(0, 3);
        out.dishCounts.push_back(static_cast<int>(dishes.size()));
        for (char c : dishes)
            out.pictures.push_back(Picture(c, levels));
    };
    for (int m = 0; m < out.customers; ++m)
        take(m < static_cast<int>(orders.size()) ? orders[m] : "S");
    // Just the twelve counts are added here. Until AppendExtraRun has been called the queue is
    // twenty pictures short, less any surplus.
    if (timed) {
        out.dishCounts.insert(out.dishCounts.end(), std::begin(kExtraDishes), std::end(kExtraDishes));
    } else {
        // A missing spare order becomes a plain steak, so three counts are added whatever the row
        // holds.
        const std::vector<std::string> spares = Words(row.spares);
        if (spares.size() != kSpares) out.problems.push_back("the spares' orders are not three");
        for (int i = 0; i < kSpares; ++i)
            take(i < static_cast<int>(spares.size()) ? spares[i] : "S");
    }
    // the surplus is queued before the band run of a timed stage: its first extras take it first,
    // and as many pictures at the end of the run are never shown
    for (const char* c = row.surplus; *c; ++c)
        out.pictures.push_back(Picture(*c, levels));

    // A bad letter is replaced where it stands and not removed. Removing it would shift each later
    // customer to somebody else's picture.
    for (std::string& p : out.pictures)
        if (p.empty()) {
            out.problems.push_back("an order letter names no dish");
            p = Picture('S', levels);
        }
    return out;
}

// Meant for the finished queue. Called on a timed stage before AppendExtraRun, it would take the
// extras' twenty dishes for missing ones. The filler is drawn at the current steak level like the
// other plain steaks.
void SteakOrderTable::CheckQueue(const std::vector<int>& dishCounts, std::vector<std::string>& queue,
                                 const SteakPictureLevels& levels, std::vector<std::string>& problems) {
    CoverDishCounts(dishCounts, queue, Picture('S', levels), problems);
}
