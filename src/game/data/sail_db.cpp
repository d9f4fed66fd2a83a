/*
 * Keeps the table of sails, in which a sail's type is its position, and derives the key of its
 * picture from that same number.
 */
#include "game/data/sail_db.h"

namespace saltmere::SailDB {
namespace {

constexpr Sail Sails[] = {
    {"Çapulcu Yelkeni", 0.25f, "Hafif kumaştan dikilmiş çevik yelken. Rüzgarı çabucak yakalar."},
    {"Yepyeni Yelken", 0.4f,
     "Tezgahtan yeni çıkmış, yırtıksız sağlam yelken. Geminize gözle görülür bir hız kazandırır."},
    {"Korsan Kralı Yelkeni", 0.6f,
     "Korsanlar Kralının bayrak gemisinden kalma efsanevi yelken. Üzerindeki kartal ve ejder rüzgarı emrine alır."},
};

}  // namespace

// The span has a fixed size, so a table of any length but Count does not compile.
std::span<const Sail, Count> All() { return Sails; }

std::string IconName(int sail) { return "sail_" + std::to_string(sail); }

}  // namespace saltmere::SailDB
