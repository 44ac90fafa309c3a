#pragma once
// Stage (u) of the benchmark, the browser front: what the operator station
// spends on one action of a person in the browser (the post handled and the
// page that follows drawn) among n stored forms of the client, against
// drawing the same page from memory.

#include <array>

#include "runden.h"

// The actions measured, in the order a person does them in a round.
enum class Bedienaktion { Bestandsmanager, Formular, Seite, Feld, BestandSeite2, BestandLetzteSeite };
inline constexpr int kBedienaktionen = 6;

struct BedienMessung {
  std::array<bench::Runden, kBedienaktionen> runden;  // seconds of each round, road and floor
  std::array<long long, kBedienaktionen> bytes{};     // of the page an action draws
};

// `runden` rounds, each: the stock manager opened from the menu, page 2 of
// its list shown and its last page (then the first again, untimed), the
// first form of its list opened, page 2 of the form shown, an amount typed
// on it and left; the window closed (untimed). The floor of each action
// draws the same page's mask from a copy in memory of its items and tables.
BedienMessung MesseBedienung(long n, int runden);
