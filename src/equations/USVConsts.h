#pragma once
// Refrigerant constants of the safety-valve standard EN 13136: for each refrigerant the
// isentropic exponent of its vapour, the critical pressure ratio and the flow function that the
// valve sizing uses. Every safety valve holds its own table.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

// One row of the table.
class TEN13136RefrigerantProp {
public:
  TEN13136RefrigerantProp(std::string ARNumber, double AKappa, double APbPo, double AC);

  std::string RNumber;
  double Kappa;  // isentropic exponent
  double PbPo;   // critical ratio of back pressure to relieving pressure
  double C;      // flow function
};

class TEN13136RefrigerantProps {
public:
  // Fills the table with the standard's refrigerants.
  TEN13136RefrigerantProps();

  // The first row whose R-number equals RNumber without regard to case; nullptr when the
  // refrigerant is not in the standard's table.
  const TEN13136RefrigerantProp* FindProp(std::string_view RNumber) const;

  std::size_t Count() const { return FItems.size(); }
  // The row at Index (0-based); raises EListError outside the table.
  const TEN13136RefrigerantProp& Items(std::size_t Index) const;

private:
  std::vector<std::unique_ptr<TEN13136RefrigerantProp>> FItems;
};

} // namespace fp
