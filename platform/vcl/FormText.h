// Text form files at the syntax level: text -> tree and tree -> text.
//
//   object Form1: TForm1
//     Caption = 'Demo'
//     object Label1: TLabel
//       Font.Style = [fsBold]
//     end
//   end
//
// The library's parts, each in its own header: the tree (FormTree.h), the
// reader (FormTextReader.h), the writer (FormTextWriter.h) and the
// conversions between UTF-16, UTF-8 and the files' code page
// (TextEncoding.h). It needs no Qt, so tools and fuzzers use it alone.
#pragma once

#include "platform/vcl/FormTextReader.h"
#include "platform/vcl/FormTextWriter.h"
#include "platform/vcl/FormTree.h"
#include "platform/vcl/TextEncoding.h"
