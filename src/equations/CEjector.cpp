#include "equations/CEjector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <span>
#include <string_view>

#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UText.h"
#include "properties/UFileUtilities.h"
#include "properties/UNumericSolvers.h"
#include "properties/UReadFile.h"

namespace fp {

namespace {

// A distance this small counts as zero in the kernels with a logarithm.
constexpr double ZeroDistance = 1e-12;
// The reference point of the motive envelope lies this far beyond its largest pressure, Pa.
constexpr double FarRightOffset = 1e7;
constexpr std::int64_t HeaderBytes = 5 * 4;
// Far beyond the few kilobytes a module's model takes.
constexpr std::uint64_t MaxModelFileBytes = 64ULL * 1024 * 1024;

[[noreturn]] void RejectModelFile(const std::string& FileName, std::string_view Why) {
  throw EEjectorModel("The ejector model file " + FileName + " " + std::string(Why));
}

// The kernel value at distance r (squared r2) for the kernel kind; 0 for a kind it does not know.
double Kernel(int Kind, double r2, double S) {
  const double r = std::sqrt(r2);
  switch (Kind) {
  case 1:
    return 1.0 / std::sqrt(r2 + S * S);
  case 2:
    return std::fabs(r) <= ZeroDistance ? 0.0 : r2 * std::log(r);
  case 3: {
    if (std::fabs(r) <= ZeroDistance)
      return 0.0;
    const double q = r / S;
    return q * q * std::log(q);
  }
  case 4:
    return std::exp(-r2 / (S * S));
  default:
    return 0.0;
  }
}

bool AllFinite(std::span<const double> Values) {
  return std::all_of(Values.begin(), Values.end(), [](double v) { return std::isfinite(v); });
}

bool AllFinite(const TMatrix& M) {
  return AllFinite(std::span<const double>(M.Data(), static_cast<std::size_t>(M.RowCount()) * M.ColCount()));
}

IKqFloatVector CopyOrNull(const IKqFloatVector& V) { return V ? CopyKqFloatVector(*V) : nullptr; }
IKqFloatMatrix CopyOrNull(const IKqFloatMatrix& M) { return M ? CopyKqFloatMatrix(*M) : nullptr; }

} // namespace

std::string EjectorModelFileName(const std::string& Module) {
  if (!IsSafeFileName(Module))
    throw EEjectorModel("The ejector module name \"" + Module + "\" cannot name a model file");
  const std::string& folder = ModelSettings().EjectorDataFolder;
  if (folder.empty())
    throw EEjectorModel("No ejector data folder is set: the model of the module " + Module + " cannot be read");
  const std::string wanted = Module + ".bin";
  const std::string exact = IncludeTrailingPathDelimiter(folder) + wanted;
  std::error_code error;
  if (std::filesystem::exists(exact, error))
    return exact;
  // Module names and file names were written for file systems that ignore letter case.
  std::string match;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (SameText(name, wanted) && (match.empty() || name < match))
      match = name;
  }
  return IncludeTrailingPathDelimiter(folder) + (match.empty() ? wanted : match);
}

// ---- TEjectorBinModel ----

void TEjectorBinModel::LoamParameters(const std::string& FileName) {
  std::string bytes;
  std::string problem;
  switch (ReadRegularFile(FileName, MaxModelFileBytes, bytes, problem)) {
    case TReadFileResult::rfMissing:
      return;
    case TReadFileResult::rfRefused:
      RejectModelFile(FileName, "cannot be read: " + problem);
    case TReadFileResult::rfRead:
      break;
  }
  const auto fileBytes = static_cast<std::int64_t>(bytes.size());
  std::istringstream file(std::move(bytes), std::ios::binary);

  std::array<std::int32_t, 5> header{};
  for (std::int32_t& value : header)
    if (!ReadKqInt32(file, value))
      RejectModelFile(FileName, "is too short for the sizes of a model");
  const auto [N, M, P, K, kind] = header;
  if (N < 1 || M < 1 || K < 1 || P < EjectorModelInputs || N > KqFloatMaxBound || M > KqFloatMaxBound ||
      K > KqFloatMaxBound || P > KqFloatMaxBound)
    RejectModelFile(FileName, "gives sizes no model can have (outputs " + std::to_string(N) + ", centres " +
                                  std::to_string(M) + ", inputs " + std::to_string(P) + ", inner dimension " +
                                  std::to_string(K) + ")");
  // Each product stays below 2^58 and their sum below 2^61: no overflow in 64 bits.
  const std::int64_t n = N, m = M, p = P, k = K;
  const std::int64_t doubles = k * n + m * p + m * k + 3 * n + 3 * p + 1;
  if (fileBytes != HeaderBytes + 8 * doubles)
    RejectModelFile(FileName, "holds " + std::to_string(fileBytes) + " bytes where its sizes ask for " +
                                  std::to_string(HeaderBytes + 8 * doubles));

  IKqFloatMatrix phiK = CreateKqFloatMatrix(K, N);
  IKqFloatMatrix centres = CreateKqFloatMatrix(M, P);
  IKqFloatMatrix B = CreateKqFloatMatrix(M, K);
  IKqFloatVector uMin = CreateKqFloatVector(N), uMax = CreateKqFloatVector(N), uMean = CreateKqFloatVector(N);
  IKqFloatVector unMin = CreateKqFloatVector(P), unMax = CreateKqFloatVector(P), unMean = CreateKqFloatVector(P);
  double smp = 0.0;
  phiK->LoadFromStreamKeepSize(file);
  centres->LoadFromStreamKeepSize(file);
  B->LoadFromStreamKeepSize(file);
  uMin->LoadFromStreamKeepSize(file);
  uMax->LoadFromStreamKeepSize(file);
  unMin->LoadFromStreamKeepSize(file);
  unMax->LoadFromStreamKeepSize(file);
  ReadKqFloats(file, std::span<double>(&smp, 1));
  uMean->LoadFromStreamKeepSize(file);
  unMean->LoadFromStreamKeepSize(file);
  if (!file)
    RejectModelFile(FileName, "ends before its last value");

  if (!AllFinite(*phiK) || !AllFinite(*centres) || !AllFinite(*B) || !std::isfinite(smp))
    RejectModelFile(FileName, "holds values that are no numbers");
  for (const IKqFloatVector& v : {uMin, uMax, uMean, unMin, unMax, unMean})
    if (!AllFinite(v->Elements()))
      RejectModelFile(FileName, "holds values that are no numbers");
  for (int j = 1; j <= EjectorModelInputs; ++j)
    if (unMax->GetElement(j) == unMin->GetElement(j))
      RejectModelFile(FileName, "gives input " + std::to_string(j) + " no range");
  if ((kind == 1 || kind == 3 || kind == 4) && smp == 0.0)
    RejectModelFile(FileName, "gives its kernel a shape parameter of 0");

  Fre_PHI_K = phiK->Transposed();
  Fre_UN = centres->Transposed();
  Fre_B = B->Transposed();
  Fre_U_MIN = uMin;
  Fre_U_MAX = uMax;
  Fre_U_MEAN = uMean;
  Fre_UN_MIN = unMin;
  Fre_UN_MAX = unMax;
  Fre_UN_MEAN = unMean;
  Fre_SMP = smp;
  Fim_N = N;
  Fim_M = M;
  Fim_P = P;
  Fim_K = K;
  Fim_RBF = kind;
}

void TEjectorBinModel::CalcMassFlows(double& m_motive, double& m_suction, double P_motive, double h_motive,
                                     double P_suction, double h_suction, double P_outlet) const {
  if (!Loaded())
    throw EEjectorModel("The ejector model holds no data: its model file was not found");
  // Inputs in bar and kJ/kg, scaled to the model's range; inputs beyond the fifth are 0.
  const std::array<double, EjectorModelInputs> x{P_motive / 1e5, h_motive / 1e3, P_suction / 1e5, h_suction / 1e3,
                                                 P_outlet / 1e5};
  std::vector<double> z(static_cast<std::size_t>(Fim_P), 0.0);
  for (int j = 1; j <= EjectorModelInputs; ++j) {
    const double unMin = Fre_UN_MIN->GetElement(j);
    z[j - 1] = ((x[j - 1] - Fre_UN_MEAN->GetElement(j)) - unMin) / (Fre_UN_MAX->GetElement(j) - unMin);
  }

  // Squared distances to the centres (the columns of UN), then the kernel values.
  const std::size_t M = static_cast<std::size_t>(Fim_M);
  std::vector<double> phi(M, 0.0);
  const double* un = Fre_UN->Data();
  for (int j = 0; j < Fim_P; ++j) {
    const double* row = un + static_cast<std::size_t>(j) * M;
    for (std::size_t i = 0; i < M; ++i) {
      const double d = z[j] - row[i];
      phi[i] += d * d;
    }
  }
  for (double& value : phi)
    value = Kernel(Fim_RBF, value, Fre_SMP);

  // y = PHI_K (B phi).
  std::vector<double> inner(static_cast<std::size_t>(Fim_K), 0.0);
  const double* b = Fre_B->Data();
  for (int k = 0; k < Fim_K; ++k) {
    const double* row = b + static_cast<std::size_t>(k) * M;
    double sum = 0.0;
    for (std::size_t i = 0; i < M; ++i)
      sum += row[i] * phi[i];
    inner[k] = sum;
  }
  const double* phiK = Fre_PHI_K->Data();
  double motive = 0.0, suction = 0.0;
  for (int out = 1; out <= Fim_N; ++out) {
    const double* row = phiK + static_cast<std::size_t>(out - 1) * Fim_K;
    double y = 0.0;
    for (int k = 0; k < Fim_K; ++k)
      y += row[k] * inner[k];
    const double uMin = Fre_U_MIN->GetElement(out);
    y = (Fre_U_MAX->GetElement(out) - uMin) * y + uMin + Fre_U_MEAN->GetElement(out);
    (out <= EjectorMotiveOutputs ? motive : suction) += y;
  }
  m_motive = FCount * motive;
  m_suction = FCount * suction;
}

void TEjectorBinModel::Assign(const TEjectorBinModel& ABinModel) {
  if (&ABinModel == this)
    return;
  Fre_PHI_K = CopyOrNull(ABinModel.Fre_PHI_K);
  Fre_UN = CopyOrNull(ABinModel.Fre_UN);
  Fre_B = CopyOrNull(ABinModel.Fre_B);
  Fre_U_MIN = CopyOrNull(ABinModel.Fre_U_MIN);
  Fre_U_MAX = CopyOrNull(ABinModel.Fre_U_MAX);
  Fre_U_MEAN = CopyOrNull(ABinModel.Fre_U_MEAN);
  Fre_UN_MIN = CopyOrNull(ABinModel.Fre_UN_MIN);
  Fre_UN_MAX = CopyOrNull(ABinModel.Fre_UN_MAX);
  Fre_UN_MEAN = CopyOrNull(ABinModel.Fre_UN_MEAN);
  Fre_SMP = ABinModel.Fre_SMP;
  Fim_N = ABinModel.Fim_N;
  Fim_M = ABinModel.Fim_M;
  Fim_P = ABinModel.Fim_P;
  Fim_K = ABinModel.Fim_K;
  Fim_RBF = ABinModel.Fim_RBF;
  FCount = ABinModel.FCount;
}

// ---- TEjectorBinModelList ----

TEjectorBinModel& TEjectorBinModelList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Ejector model index " + std::to_string(Index) + " out of bounds");
  return *FItems[static_cast<std::size_t>(Index)];
}

void TEjectorBinModelList::Assign(const TEjectorBinModelList& AList) {
  if (&AList == this)
    return;
  FItems.clear();
  for (const auto& source : AList.FItems) {
    auto copy = std::make_unique<TEjectorBinModel>();
    copy->Assign(*source);
    FItems.push_back(std::move(copy));
  }
}

// ---- TMultiEjectorEnvelope ----

void TMultiEjectorEnvelope::Assign(const TMultiEjectorEnvelope& AEnvelope) { *this = AEnvelope; }

void TMultiEjectorEnvelope::AddPtToMotiveEnvelope(double P, double T) { FMotiveEnvelope.push_back({P, T}); }

void TMultiEjectorEnvelope::GetMotivePt(int Index, double& P, double& T) const {
  if (Index < 0 || Index >= MaxMotivePoints())
    throw EListError("Motive envelope point " + std::to_string(Index) + " out of bounds");
  const TPoint2D& point = FMotiveEnvelope[static_cast<std::size_t>(Index)];
  P = point.x;
  T = point.y;
}

void TMultiEjectorEnvelope::PreparePtInEnvelope(TRefrigWrapperList& Service) {
  {
    TRefrigWrapperHandle co2 = Service.CreateRefrigerantWrapper();
    co2->SetRNumber("R744");
    for (double P : {Psat_motive_min, Psat_motive_max})
      AddPtToMotiveEnvelope(P, co2->TBubP(P));
  }
  FFarRight_x = UndefinedValue;
  FFarRight_y = UndefinedValue;
  for (const TPoint2D& point : FMotiveEnvelope) {
    FFarRight_x = std::max(FFarRight_x, point.x);
    FFarRight_y = std::max(FFarRight_y, point.y);
  }
  FFarRight_x += FarRightOffset;
}

bool TMultiEjectorEnvelope::PtInMotiveEnvelope(double P, double T) const {
  return PointInPolygon(FMotiveEnvelope, P, T, FFarRight_x, FFarRight_y);
}

bool TMultiEjectorEnvelope::PtInSuctionEnvelope(double P, double DTsh) const {
  return P_suction_min <= P && P <= P_suction_max && DTsh < DTsh_suction_max;
}

// ---- TMultiEjector ----

namespace {

// Catalogue limits when a stored block lacks them: no pressure or temperature limit.
constexpr double DefaultMaxOpeningDP = 0.0;
constexpr double DefaultMaxWorkingPressureGauge = 1000.0;
constexpr double DefaultMaxOperatingTemp = 1000.0;
constexpr double DefaultMinOperatingTemp = -273.15;

std::string ModuleKey(std::string_view Key, int Position) { return std::string(Key) + "Module_" + std::to_string(Position); }

bool IsEmptyPosition(const std::string& Module) { return Module.empty() || SameText(Module, EjectorDummyModule); }

} // namespace

TMultiEjector::TMultiEjector() = default;

TMultiEjector::~TMultiEjector() = default;

std::unique_ptr<TFrostplannerComponent> TMultiEjector::Create() const { return std::make_unique<TMultiEjector>(); }

void TMultiEjector::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "MaxOpeningDP", FMaxOpeningDP);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteInteger(Section, key + "Number", FNumber);
  for (int position = 1; position <= EjectorModulePositions; ++position)
    AStorage.WriteString(Section, ModuleKey(Key, position), FModules[position - 1]);
}

void TMultiEjector::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FMaxOpeningDP = AStorage.ReadNumber(Section, key + "MaxOpeningDP", DefaultMaxOpeningDP);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", DefaultMaxWorkingPressureGauge);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", DefaultMaxOperatingTemp);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", DefaultMinOperatingTemp);
  FNumber = AStorage.ReadInteger(Section, key + "Number", 1);
  for (int position = 1; position <= EjectorModulePositions; ++position)
    FModules[position - 1] = AStorage.ReadString(Section, ModuleKey(Key, position), EjectorDummyModule);
  LoadEjectorData();
}

void TMultiEjector::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TMultiEjector*>(&AComponent);
  if (source == nullptr)
    return;
  FMaxOpeningDP = source->FMaxOpeningDP;
  FMaxWorkingPressureGauge = source->FMaxWorkingPressureGauge;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FNumber = source->FNumber;
  Fm_motive = source->Fm_motive;
  Fm_suction = source->Fm_suction;
  FEntrainmentRatio = source->FEntrainmentRatio;
  FBinModels.Assign(source->FBinModels);
  FModules = source->FModules;
  FEnvelope.Assign(source->FEnvelope);
  FModelLoadErrors = source->FModelLoadErrors;
}

std::string TMultiEjector::ClassName() const { return "TMultiEjector"; }

// The block has no pressure-drop law of its own: a line marching through it passes its state on
// unchanged, so that both sides carry a state of the line (and the limit checks read the line's
// temperatures, not the property library's lowest one at zero pressure). The envelope warnings
// of the cycle's rating stay.
void TMultiEjector::CalcPout() { FP[OutletSide] = FP[InletSide]; }

void TMultiEjector::CalcPin() { FP[InletSide] = FP[OutletSide]; }

void TMultiEjector::CalcMdot(double P_motive, double T_motive, double h_motive, double P_suction, double DTsh_suction,
                             double h_suction, double P_outlet) {
  ClearWarnings();
  Fm_motive = 0.0;
  Fm_suction = 0.0;
  const bool complete = std::all_of(FBinModels.begin(), FBinModels.end(), [](const auto& m) { return m->Loaded(); });
  if (complete) {
    for (const auto& model : FBinModels) {
      double motive = 0.0, suction = 0.0;
      model->CalcMassFlows(motive, suction, P_motive, h_motive, P_suction, h_suction, P_outlet);
      Fm_motive += motive;
      Fm_suction += suction;
    }
  } else {
    ErrValue().Add(EjectorModelDataError, UndefinedValue, UndefinedValue);
  }

  {
    // Without motive flow there is no ratio.
    TFloatGuard guard;
    const double ratio = Fm_suction / Fm_motive;
    FEntrainmentRatio = guard.Faulted({ratio}) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
  }

  if (!FEnvelope.PtInSuctionEnvelope(P_suction, DTsh_suction))
    WarnValue().Add(EjectorSuctionEnvelopeWarning, UndefinedValue, UndefinedValue);
  if (!FEnvelope.PtInMotiveEnvelope(P_motive, T_motive))
    WarnValue().Add(EjectorMotiveEnvelopeWarning, UndefinedValue, UndefinedValue);
  const double lift = P_outlet - P_suction;
  if (lift < FEnvelope.DP_lift_min || lift > FEnvelope.DP_lift_max)
    WarnValue().Add(EjectorLiftEnvelopeWarning, UndefinedValue, UndefinedValue);
}

const std::string& TMultiEjector::GetModule(int Index) const {
  if (Index < 1 || Index > EjectorModulePositions)
    throw EListError("Ejector module position " + std::to_string(Index) + " out of bounds (1 to 6)");
  return FModules[static_cast<std::size_t>(Index - 1)];
}

void TMultiEjector::SetModule(int Index, std::string_view Value) {
  GetModule(Index);
  FModules[static_cast<std::size_t>(Index - 1)] = std::string(Value);
}

void TMultiEjector::LoadEjectorData() {
  FBinModels.Clear();
  FModelLoadErrors.Clear();
  // The distinct module names in order of first appearance, with the positions they occupy.
  struct TModuleInfo {
    std::string Name;
    int Count = 0;
  };
  std::vector<TModuleInfo> modules;
  for (const std::string& name : FModules) {
    if (IsEmptyPosition(name))
      continue;
    auto known = std::find_if(modules.begin(), modules.end(), [&](const TModuleInfo& m) { return SameText(m.Name, name); });
    if (known != modules.end())
      ++known->Count;
    else
      modules.push_back({name, 1});
  }
  for (const TModuleInfo& module : modules) {
    auto model = std::make_unique<TEjectorBinModel>();
    try {
      const std::string file = EjectorModelFileName(module.Name);
      model->LoamParameters(file);
      if (!model->Loaded())
        FModelLoadErrors.Add("The ejector model file " + file + " of the module " + module.Name + " was not found");
    } catch (const EEjectorModel& e) {
      FModelLoadErrors.Add(e.what());
    }
    model->SetCount(module.Count);
    FBinModels.Add(std::move(model));
  }
}

double TMultiEjector::CapacityPct() const {
  if (std::fabs(Fm_motive) <= 1e-12)
    return 0.0;
  return FTarget_m_motive / (FNumber * Fm_motive) * 100.0;
}

} // namespace fp
