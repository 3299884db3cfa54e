#pragma once
// Void-fraction models of two-phase refrigerant flow: the share of a pipe's cross-section that
// the vapour fills, from which the density of a rising two-phase column and so its static head
// follow. Twenty-five published models, selectable by index for the diagnostics dialog; rising
// pipes use Kowalczewski unless the tuning picks another.
//
// Arguments, where a model uses them: D inner diameter (m), G mass flux (kg/(m2 s)), x vapour
// quality, rhoL and rhoG liquid and vapour densities (kg/m3), muL liquid viscosity (Pa s), sigma
// surface tension (N/m), Psat saturation and Pcrit critical pressure (Pa), C the line
// component's void factor. Models that use (1 - x)/x divide by zero at x = 0, and those that
// divide by 1 - x at x = 1; the caller's floating-point guard catches it.

#include <array>
#include <string_view>

namespace fp {

inline constexpr int VoidFractionModelCount = 25;

// The models' names by index, as the diagnostics dialog lists them.
inline constexpr std::array<std::string_view, VoidFractionModelCount> VoidFractionModelNames{
    "Homogeneous", "Zivi", "Zivi2", "Smith", "Chisholm", "RouhaniI", "RouhaniII", "Rouhani_Axelsson", "Steiner",
    "Wallis_Bubble", "Zuber_elevated_pressure", "Zuber_Bubble", "Zuber_Slug", "Ishii", "Thosiba", "Hughmark",
    "Filimonov", "Nicklin", "Bonnecaze", "Kokal", "Dix", "Woldesemayat", "Kowalczewski", "Premoli", "Osmachkin"};

// The model that rising pipes use while the tuning names none.
inline constexpr int DefaultVoidFractionModel = 22;

// The void fraction of model Index (0..24); any other index, -1 included, gives Kowalczewski.
double VoidFractionByModel(int Index, double D, double G, double x, double rhoL, double rhoG, double muL,
                           double sigma, double Psat, double Pcrit, double C);

// Drift-flux form: alpha = (x/rhoG) / (C0 (x/rhoG + (1-x)/rhoL) + Ugu/G), with distribution
// parameter C0 and drift velocity Ugu (m/s).
double VoidFractionDriftFlux(double x, double rhoG, double rhoL, double G, double C0, double Ugu);

// (9.81 sigma (rhoL - rhoG) / rhoL^2)^0.25, the velocity scale of a rising bubble (m/s).
double BubbleRiseGroup(double sigma, double rhoL, double rhoG);

// ---- the models, in the order of their index ----
double VoidFractionHomogeneous(double x, double rhoL, double rhoG);                                    // 0
double VoidFractionZivi(double x, double rhoL, double rhoG);                                           // 1
double VoidFractionZivi2(double x, double rhoL, double rhoG);                                          // 2
double VoidFractionSmith(double x, double rhoL, double rhoG);                                          // 3
double VoidFractionChisholm(double x, double rhoL, double rhoG);                                       // 4
double VoidFractionRouhaniI(double G, double x, double rhoL, double rhoG, double sigma);               // 5
double VoidFractionRouhaniII(double D, double G, double x, double rhoL, double rhoG, double sigma);     // 6
double VoidFractionRouhaniAxelsson(double G, double x, double rhoL, double rhoG, double sigma);        // 7
double VoidFractionSteiner(double G, double x, double rhoL, double rhoG, double sigma);                // 8
double VoidFractionWallisBubble(double G, double x, double rhoL, double rhoG, double sigma);           // 9
double VoidFractionZuberElevatedPressure(double G, double x, double rhoL, double rhoG, double sigma);  // 10
double VoidFractionZuberBubble(double D, double G, double x, double rhoL, double rhoG, double sigma, double Psat,
                               double Pcrit);                                                          // 11
double VoidFractionZuberSlug(double D, double G, double x, double rhoL, double rhoG);                  // 12
double VoidFractionIshii(double D, double G, double x, double rhoL, double rhoG, double muL);           // 13
double VoidFractionThosiba(double G, double x, double rhoL, double rhoG);                              // 14
double VoidFractionHughmark(double G, double x, double rhoL, double rhoG);                             // 15
double VoidFractionFilimonov(double D, double G, double x, double rhoL, double rhoG, double Psat);      // 16
double VoidFractionNicklin(double D, double G, double x, double rhoL, double rhoG);                    // 17
double VoidFractionBonnecaze(double D, double G, double x, double rhoL, double rhoG);                  // 18
double VoidFractionKokal(double D, double G, double x, double rhoL, double rhoG);                      // 19
double VoidFractionDix(double G, double x, double rhoL, double rhoG, double sigma);                    // 20
double VoidFractionWoldesemayat(double D, double G, double x, double rhoL, double rhoG, double sigma,
                                double Psat);                                                          // 21
double VoidFractionKowalczewski(double D, double G, double x, double rhoL, double rhoG, double Psat, double Pcrit,
                                double C);                                                             // 22
double VoidFractionPremoli(double D, double G, double x, double rhoL, double rhoG, double muL,
                           double sigma);                                                              // 23
double VoidFractionOsmachkin(double D, double G, double x, double rhoL, double rhoG, double Psat,
                             double Pcrit);                                                            // 24

} // namespace fp
