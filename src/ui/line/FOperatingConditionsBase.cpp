#include "ui/line/FOperatingConditionsBase.h"
