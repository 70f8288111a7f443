#include "ADIFExport.h"
