import 'package:google_fonts/google_fonts.dart';

final theme = GoogleFonts.latoTextTheme();
final italic = GoogleFonts.getFont('Lato', fontStyle: FontStyle.italic);
final symbols = GoogleFonts.getFont("Material Symbols");
final chiron = GoogleFonts.chironSungHk(fontWeight: FontWeight.bold);
