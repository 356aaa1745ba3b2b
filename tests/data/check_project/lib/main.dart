import 'package:flutter/material.dart';
import 'package:google_fonts/google_fonts.dart';

void main() {
  GoogleFonts.config.allowRuntimeFetching = false;
  runApp(const App());
}

final body = GoogleFonts.lato(fontSize: 20.0);
final title = GoogleFonts.lato(
  fontSize: 32.4,
  fontWeight: FontWeight.w600,
);
final condensed = GoogleFonts.robotoCondensed(fontSize: 14.0);
// final old = GoogleFonts.sairaCondensed();
