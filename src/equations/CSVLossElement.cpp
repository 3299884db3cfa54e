#include "equations/CSVLossElement.h"

#include <cmath>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"

namespace fp {

namespace {

constexpr double DefaultPipeFriction = 0.02;

template <class T>
std::unique_ptr<TSVLossElement> NewElement() {
  return std::make_unique<T>();
}

// ---- the registry ----
struct TRegisteredClass {
  std::string Name;
  TSVLossElementClass Create;
};

std::vector<TRegisteredClass>& Registry() {
  static std::vector<TRegisteredClass> registry;
  return registry;
}

} // namespace

// ---- TSVLossElement ----

std::unique_ptr<TFrostplannerComponent> TSVLossElement::Create() const { return std::make_unique<TSVLossElement>(); }

void TSVLossElement::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  const auto* source = dynamic_cast<const TSVLossElement*>(&AComponent);
  if (source == nullptr)
    throw EFrostplannerError("Cannot assign a " + AComponent.ClassName() + " to a loss element (" + ClassName() + ")");
  TACComponent::Assign(AComponent);
  FElementID = source->FElementID;
}

std::string TSVLossElement::ClassName() const { return "TSVLossElement"; }

double TSVLossElement::LossCoeff(double CoeffDiameter) {
  ClearWarnings();
  return 0.0;
}

std::unique_ptr<TSVLossElement> TSVLossElement::CopyElement() const {
  std::unique_ptr<TFrostplannerComponent> copy = CreateCopy();
  // CreateCopy keeps the dynamic class, so the copy of a loss element is a loss element.
  return std::unique_ptr<TSVLossElement>(static_cast<TSVLossElement*>(copy.release()));
}

double TSVLossElement::GuardedLossCoeff(TFunctionRef<double()> Formula) {
  ClearWarnings();
  TFloatGuard guard;
  const double zeta = Formula();
  if (guard.Faulted({zeta}))
    return FailedLossCoeff();
  return zeta;
}

double TSVLossElement::FailedLossCoeff() {
  ClearWarnings();
  AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  return UndefinedValue;
}

// ---- TSVSimpleLossElement ----

std::unique_ptr<TFrostplannerComponent> TSVSimpleLossElement::Create() const {
  return std::make_unique<TSVSimpleLossElement>();
}

void TSVSimpleLossElement::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TSVLossElement::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "LossCoefficient", FLossCoefficient);
  AStorage.WriteDouble(Section, key + "FrictionCoefficient", FFrictionCoefficient);
}

void TSVSimpleLossElement::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TSVLossElement::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FLossCoefficient = AStorage.ReadNumber(Section, key + "LossCoefficient", 0.0);
  FFrictionCoefficient = AStorage.ReadNumber(Section, key + "FrictionCoefficient", 0.0);
}

void TSVSimpleLossElement::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TSVLossElement::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TSVSimpleLossElement*>(&AComponent)) {
    FLossCoefficient = source->FLossCoefficient;
    FFrictionCoefficient = source->FFrictionCoefficient;
  }
}

std::string TSVSimpleLossElement::ClassName() const { return "TSVSimpleLossElement"; }

double TSVSimpleLossElement::LossCoeff(double CoeffDiameter) {
  return GuardedLossCoeff([this] { return FLossCoefficient; });
}

// ---- TSVPipeConnection, TSVPipeBend ----

std::unique_ptr<TFrostplannerComponent> TSVPipeConnection::Create() const { return std::make_unique<TSVPipeConnection>(); }

std::string TSVPipeConnection::ClassName() const { return "TSVPipeConnection"; }

std::unique_ptr<TFrostplannerComponent> TSVPipeBend::Create() const { return std::make_unique<TSVPipeBend>(); }

std::string TSVPipeBend::ClassName() const { return "TSVPipeBend"; }

// ---- TSVAngeledFlushConnection ----

std::unique_ptr<TFrostplannerComponent> TSVAngeledFlushConnection::Create() const {
  return std::make_unique<TSVAngeledFlushConnection>();
}

void TSVAngeledFlushConnection::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                              std::string_view Key) const {
  TSVPipeConnection::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteDouble(Section, std::string(Key) + "Angle", FAngle);
}

void TSVAngeledFlushConnection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                                std::string_view Key) {
  TSVPipeConnection::LoadFromStorage(AStorage, Section, Key);
  FAngle = AStorage.ReadNumber(Section, std::string(Key) + "Angle", 0.0);
}

void TSVAngeledFlushConnection::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TSVPipeConnection::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TSVAngeledFlushConnection*>(&AComponent))
    FAngle = source->FAngle;
}

std::string TSVAngeledFlushConnection::ClassName() const { return "TSVAngeledFlushConnection"; }

double TSVAngeledFlushConnection::LossCoeff(double CoeffDiameter) {
  return GuardedLossCoeff([this] {
    const double cosAngle = std::cos(FAngle * std::numbers::pi / 180.0);
    return 0.5 + 0.3 * cosAngle + 0.2 * cosAngle * cosAngle;
  });
}

// ---- TSVPipe ----

std::unique_ptr<TFrostplannerComponent> TSVPipe::Create() const { return std::make_unique<TSVPipe>(); }

void TSVPipe::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TSVSimpleLossElement::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "Length", FLength);
  AStorage.WriteDouble(Section, key + "Diameter", FDiameter);
}

void TSVPipe::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TSVSimpleLossElement::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FLength = AStorage.ReadNumber(Section, key + "Length", 0.0);
  FDiameter = AStorage.ReadNumber(Section, key + "Diameter", 0.0);
}

void TSVPipe::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TSVSimpleLossElement::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TSVPipe*>(&AComponent)) {
    FLength = source->FLength;
    FDiameter = source->FDiameter;
  }
}

std::string TSVPipe::ClassName() const { return "TSVPipe"; }

double TSVPipe::LossCoeff(double CoeffDiameter) {
  if (FrictionCoefficient() <= 0.0)
    SetFrictionCoefficient(DefaultPipeFriction);
  if (!(FDiameter > 0.0))
    return FailedLossCoeff();
  return GuardedLossCoeff([this] { return FrictionCoefficient() * FLength / FDiameter; });
}

// ---- TSVChangeoverValve ----

std::unique_ptr<TFrostplannerComponent> TSVChangeoverValve::Create() const {
  return std::make_unique<TSVChangeoverValve>();
}

void TSVChangeoverValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TSVLossElement::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "MaxOpeningDP", FMaxOpeningDP);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "D_valve", FD_valve);
  AStorage.WriteDouble(Section, key + "Kv_100", FKv_100);
  AStorage.WriteDouble(Section, key + "NS_mm", FNS_mm);
  AStorage.WriteDouble(Section, key + "NS_inch", FNS_inch);
}

void TSVChangeoverValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TSVLossElement::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FMaxOpeningDP = AStorage.ReadNumber(Section, key + "MaxOpeningDP", 0.0);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", 1000.0);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FD_valve = AStorage.ReadNumber(Section, key + "D_valve", 0.0);
  FKv_100 = AStorage.ReadNumber(Section, key + "Kv_100", 0.0);
  FNS_mm = AStorage.ReadNumber(Section, key + "NS_mm", 0.0);
  FNS_inch = AStorage.ReadNumber(Section, key + "NS_inch", 0.0);
}

void TSVChangeoverValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TSVLossElement::Assign(AComponent);
  const auto* source = dynamic_cast<const TSVChangeoverValve*>(&AComponent);
  if (source == nullptr)
    return;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMaxOpeningDP = source->FMaxOpeningDP;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FMaxWorkingPressureGauge = source->FMaxWorkingPressureGauge;
  FD_valve = source->FD_valve;
  FKv_100 = source->FKv_100;
  FNS_mm = source->FNS_mm;
  FNS_inch = source->FNS_inch;
}

std::string TSVChangeoverValve::ClassName() const { return "TSVChangeoverValve"; }

double TSVChangeoverValve::LossCoeff(double CoeffDiameter) {
  const double d = CoeffDiameter >= 0.0 ? CoeffDiameter : FD_valve;
  // Without a cross section or a Kv the valve would pass the flow without loss.
  if (!(d > 0.0) || !(FKv_100 > 0.0))
    return FailedLossCoeff();
  return GuardedLossCoeff([this, d] {
    const double areaMm2 = std::numbers::pi / 4.0 * d * d;
    const double ratio = areaMm2 / FKv_100;
    return 2.592 * ratio * ratio / 1000.0;
  });
}

// ---- TSVLossElementList ----

int TSVLossElementList::AddElement(std::unique_ptr<TSVLossElement> AElement) {
  const int id = FNextCompID++;
  AElement->SetElementID(id);
  FItems.push_back(std::move(AElement));
  return id;
}

int TSVLossElementList::AddConnection(double ALossCoeff) {
  auto element = std::make_unique<TSVPipeConnection>();
  element->SetLossCoefficient(ALossCoeff);
  return AddElement(std::move(element));
}

int TSVLossElementList::AddAngledFlushConnection(double Angle) {
  auto element = std::make_unique<TSVAngeledFlushConnection>();
  element->SetAngle(Angle);
  return AddElement(std::move(element));
}

int TSVLossElementList::AddPipe(double L, double D, double Lambda) {
  auto element = std::make_unique<TSVPipe>();
  element->SetLength(L);
  element->SetDiameter(D);
  element->SetFrictionCoefficient(Lambda);
  return AddElement(std::move(element));
}

int TSVLossElementList::AddBend(double ALossCoeff) {
  auto element = std::make_unique<TSVPipeBend>();
  element->SetLossCoefficient(ALossCoeff);
  return AddElement(std::move(element));
}

int TSVLossElementList::AddCustomLoss(double ALossCoeff) {
  auto element = std::make_unique<TSVSimpleLossElement>();
  element->SetLossCoefficient(ALossCoeff);
  return AddElement(std::move(element));
}

int TSVLossElementList::AddChangeOverValve(double D_valve, double Kv_100) {
  auto element = std::make_unique<TSVChangeoverValve>();
  element->SetD_valve(D_valve);
  element->SetKv_100(Kv_100);
  return AddElement(std::move(element));
}

void TSVLossElementList::Assign(const TSVLossElementList& AList) {
  if (&AList == this)
    return;
  std::vector<std::unique_ptr<TSVLossElement>> copies;
  copies.reserve(AList.FItems.size());
  for (const auto& element : AList.FItems)
    copies.push_back(element->CopyElement());
  FItems = std::move(copies);
}

int TSVLossElementList::IndexOfElementID(int AElementID) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->ElementID() == AElementID)
      return static_cast<int>(i);
  return -1;
}

double TSVLossElementList::LossCoeff(double& Diameter) {
  Diameter = -1.0;
  bool pipeSeen = false;
  bool changeoverValveSeen = false;
  for (const auto& element : FItems) {
    const TSVLossElement& item = *element;
    if (typeid(item) == typeid(TSVPipe)) {
      Diameter = static_cast<const TSVPipe&>(item).Diameter();
      pipeSeen = true;
    } else if (typeid(item) == typeid(TSVChangeoverValve)) {
      if (Diameter < 0.0)
        Diameter = static_cast<const TSVChangeoverValve&>(item).D_valve();
      changeoverValveSeen = true;
    }
  }

  double sum = 0.0;
  bool elementWithoutLoss = false;
  for (const auto& element : FItems) {
    const double zeta = element->LossCoeff(Diameter);
    if (IsDefined(zeta))
      sum += zeta;
    else
      elementWithoutLoss = true;
  }

  FWarningCode = 0;
  if (!pipeSeen)
    FWarningCode += WarnNoPipe;
  if (!changeoverValveSeen)
    FWarningCode += WarnNoChangeoverValve;
  if (elementWithoutLoss)
    FWarningCode += WarnElementWithoutLoss;
  if (Diameter < 0.0)
    Diameter = 0.0;
  return sum;
}

void TSVLossElementList::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteInteger(Section, key + "Count_", Count());
  for (int i = 0; i < Count(); ++i) {
    const std::string index = std::to_string(i);
    AStorage.WriteString(Section, key + "ClassName_" + index, FItems[i]->ClassName());
    FItems[i]->SaveToStorage(AStorage, Section, key + "Item_" + index + "_");
  }
}

void TSVLossElementList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  const std::int32_t count = AStorage.ReadInteger(Section, key + "Count_", 0);
  std::vector<std::unique_ptr<TSVLossElement>> loaded;
  // A section cannot hold more items than this, and every element has at least its class name:
  // a larger count is damage, not a list.
  if (count > static_cast<std::int32_t>(TDataStorage::MaxCount)) {
    AStorage.LoadErrors().Add("TSVLossElementList.LoadFromStorage - Count " + std::to_string(count) +
                              " out of range in FLossElements");
  } else {
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string index = std::to_string(i);
      const std::string className = AStorage.ReadString(Section, key + "ClassName_" + index, "");
      const TSVLossElementClass elementClass = FindSVLossElementClass(className);
      if (elementClass == nullptr) {
        AStorage.LoadErrors().Add("TSVLossElementList.LoadFromStorage - Key not found \"" + className +
                                  "\" in FLossElements");
        continue;
      }
      std::unique_ptr<TSVLossElement> element = elementClass();
      element->LoadFromStorage(AStorage, Section, key + "Item_" + index + "_");
      loaded.push_back(std::move(element));
    }
  }
  FItems = std::move(loaded);
}

TSVLossElement& TSVLossElementList::Items(int Index) {
  if (Index < 0 || Index >= Count())
    throw EListError("Loss element index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

const TSVLossElement& TSVLossElementList::Items(int Index) const {
  return const_cast<TSVLossElementList*>(this)->Items(Index);
}

void TSVLossElementList::Add(std::unique_ptr<TSVLossElement> AElement) {
  if (AElement == nullptr)
    throw EFrostplannerError("A loss element list holds no empty elements");
  FItems.push_back(std::move(AElement));
}

void TSVLossElementList::Delete(int Index) {
  Items(Index);
  FItems.erase(FItems.begin() + Index);
}

// ---- registry ----

void RegisterSVLossElementClasses() {
  std::vector<TRegisteredClass>& registry = Registry();
  if (!registry.empty())
    return;
  registry = {
      {"TSVLossElement", &NewElement<TSVLossElement>},
      {"TSVSimpleLossElement", &NewElement<TSVSimpleLossElement>},
      {"TSVPipeConnection", &NewElement<TSVPipeConnection>},
      {"TSVAngeledFlushConnection", &NewElement<TSVAngeledFlushConnection>},
      {"TSVPipeBend", &NewElement<TSVPipeBend>},
      {"TSVPipe", &NewElement<TSVPipe>},
      {"TSVChangeoverValve", &NewElement<TSVChangeoverValve>},
  };
}

void UnregisterSVLossElementClasses() { Registry().clear(); }

TSVLossElementClass FindSVLossElementClass(std::string_view ClassName) {
  for (const TRegisteredClass& entry : Registry())
    if (entry.Name == ClassName)
      return entry.Create;
  return nullptr;
}

std::vector<std::string> RegisteredSVLossElementClassNames() {
  std::vector<std::string> names;
  for (const TRegisteredClass& entry : Registry())
    names.push_back(entry.Name);
  return names;
}

} // namespace fp
