#include "CabrilloExport.h"
