object MainForm
