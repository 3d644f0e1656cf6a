#include "mainwindow/uMain.h"
