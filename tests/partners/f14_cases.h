#pragma once
// Cases of page 4 of ف1, shared by the computation, screen and layout tests: the entered lines and
// what every computed line stands at afterwards, on screen (shown or stored 0) and on paper alike.

#include <map>
#include <string>
#include <vector>

namespace zel::test {

struct F14Case {
    std::string Name;
    std::map<int, double> Entered;
    bool Profit;
    std::map<int, double> Computed;  // the 15 computed lines; a missing one is 0
};

inline const std::vector<F14Case> &F14Cases() {
    static const std::vector<F14Case> cases = {
        {"ProfitLeftAfterDeficit",
         {{170, 1000}, {180, 500}, {210, -200}, {220, -300}, {250, -40}, {260, -10}, {280, -700}, {290, 50},
          {320, 30}, {350, 100}, {360, 50}, {365, 25}, {380, -300}, {390, -75}, {410, 10}, {420, 20}, {440, 120},
          {442, 20}, {450, 5}, {460, 7}, {480, 1}, {490, 2}, {500, 3}},
         true,
         {{190, 1500}, {200, 1500}, {230, 1000}, {270, -50}, {340, 1000}, {370, 1175}, {400, 800}, {430, 30},
          {445, 100}, {465, 112}, {510, 6}}},
        {"ProfitEatenByDeficit",
         {{170, 300}, {210, -100}, {220, -500}, {250, 100}, {260, 50}, {350, 40}},
         true,
         {{190, 300}, {200, 300}, {240, -300}, {270, -150}, {370, 40}, {400, 40}}},
        {"ProfitExactlyCoveringDeficit",
         {{170, 500}, {220, -500}, {250, 80}, {360, 9}},
         true,
         {{190, 500}, {200, 500}, {270, 80}, {370, 9}, {400, 9}}},
        // Tax exemption above the tax: 445 negative, and 465 includes it.
        {"LossWithDeficitBroughtForward",
         {{170, -800}, {180, 300}, {210, -999}, {220, -1}, {250, 5}, {260, 6}, {280, -1000}, {290, 200},
          {320, 100}, {350, 60}, {380, -20}, {410, 4}, {440, 100}, {442, 250}, {450, 30}, {460, 20}, {490, 8}},
         false,
         {{190, -500}, {300, -500}, {310, -1300}, {330, -1200}, {370, 60}, {400, 40}, {430, 4}, {445, -150},
          {465, -100}, {510, 8}}},
        // 190 exactly 0 takes the loss branch on paper too: 310 and 330 carry the deficit.
        {"NilResultCarriesTheDeficit",
         {{170, 400}, {180, -400}, {220, -70}, {280, -1000}, {320, 300}},
         false,
         {{310, -1000}, {330, -700}}},
    };
    return cases;
}

}  // namespace zel::test
