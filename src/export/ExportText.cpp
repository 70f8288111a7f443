#include "ExportText.h"
