#include "SOTAExport.h"
