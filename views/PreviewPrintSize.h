#pragma once

#include <QSize>

// The size in printer dots of a picture of the screen (96 dots per inch) printed as large as it
// is on the screen, shrunk to the page where the page is smaller.
QSize PreviewPrintSize(const QSize& picture, int printerDpi, const QSize& page);
